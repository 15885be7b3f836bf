/*
 * Builds the patterns a level is made from: the materials its platforms wear and, under the
 * scene's templates object, a plain platform, three sliding ones, a tank platform, a dot, a jump
 * pad and a diamond. AssembleLevel creates the Platform_Manager and fills its fields with pointers
 * to these. The materials come first, because every tile is built with the manager's correctMat
 * through one TileLook. A content value outside the limits set here ends in ContentReader's Fail.
 */
#include "assembly/Assembly.h"
#include "content/ContentReader.h"
#include "level/Platform_Element.h"
#include "level/Platform_Manager.h"
#include "level/TileKind.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenPosition.h"

#include <memory>
#include <string>

namespace {
// The width of a full platform: with tile k at x = k - 2, five tiles run from -2 to 2, centred on
// 0.
constexpr int kLaneTiles = 5;

std::shared_ptr<Material> ColouredMaterial(const std::string& name, Color color) {
    auto material = std::make_shared<Material>(name);
    material->SetColor(color);
    return material;
}

void AddRenderer(GameObject& object, const std::string& mesh, std::shared_ptr<Material> material) {
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(std::move(material));
}

// Tiles sit 1 apart, so a collider wider than 1 would reach into its neighbour's lane.
BoxCollider& AddCollider(GameObject& object, const ContentReader& collider) {
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.center = collider.Vec3("center");
    box.size = collider.Vec3("size");
    // A width of exactly 1 passes and 1.01 fails. Only the width has an upper limit, since
    // neighbouring tiles lie along x.
    if (box.size.x <= 0.0f || box.size.y <= 0.0f || box.size.z <= 0.0f || box.size.x > 1.0f) {
        collider.Fail("size", "positive sizes, at most 1 wide (a tile)");
    }
    return box;
}

// What the tiles of all platforms have in common. The material is a shared pointer, so the tiles
// are all given the same Material object and not a copy each.
struct TileLook {
    std::string mesh;
    ContentReader collider;
    std::shared_ptr<Material> material;
};

// Tile k of any platform lies at local x = k - 2, so every platform shares one lane.
GameObject& MakePlatform(GameObject& holder, const std::string& name, int tiles,
                         const TileLook& look) {
    Scene& scene = holder.scene();
    GameObject& platform = scene.CreateObject(name, &holder);
    Platform_Element& element = platform.AddComponent<Platform_Element>();
    for (int k = 0; k < tiles; ++k) {
        GameObject& tile = scene.CreateObject("Tile" + std::to_string(k), &platform);
        // Counted from x = -2, not centred: a two-tile platform fills x = -2 and -1, a five-tile
        // one -2 to 2.
        tile.transform().SetLocalPosition({static_cast<float>(k - 2), 0.0f, 0.0f});
        tile.SetTag(TileKind::TagHandle(Tile::Base));
        AddRenderer(tile, look.mesh, look.material);
        AddCollider(tile, look.collider);
        // Pushed in order of k, so childs[k] is the tile built at local x = k - 2.
        element.childs.push_back(&tile);
    }
    return platform;
}

GameObject& MakeDecoration(GameObject& holder, const std::string& name, const ContentReader& part) {
    GameObject& object = holder.scene().CreateObject(name, &holder);
    AddRenderer(object, part.String("mesh"), ColouredMaterial(name + "Mat", part.Rgba8("rgba")));
    return object;
}

// Sliding at an even pace from one side of the lane to the other and back; the generator
// sets the end points, phase and duration, and starts it.
void AddSlide(GameObject& platform) {
    TweenPosition& slide = platform.AddComponent<TweenPosition>();
    slide.style = TweenStyle::PingPong;
    slide.ease = Ease::Linear;
    slide.SetEnabled(false);
}

// Moving platforms, in kind order 5, 6, 7.
void MakeMovingPlatforms(Platform_Manager& manager, GameObject& holder, const ContentReader& level,
                         const TileLook& look) {
    std::vector<ContentReader> moving = level.Elements("moving", 3);
    // The slots array below has three entries and shares the index i, so a longer list would write
    // past its end and a shorter one would leave a manager field unset.
    if (moving.size() != 3) {
        level.Fail("moving", "exactly three moving platforms");
    }
    // Addresses of the manager's own pointer fields: writing through *slots[i] sets the field
    // itself, so i = 0 fills MoveablePlatform1, which is also the name its object gets.
    GameObject** slots[] = {&manager.MoveablePlatform1, &manager.MoveablePlatform2,
                            &manager.MoveablePlatform3};
    for (std::size_t i = 0; i < moving.size(); ++i) {
        const std::string name = "MoveablePlatform" + std::to_string(i + 1);
        *slots[i] = &MakePlatform(holder, name, moving[i].Int("tiles", 2, kLaneTiles), look);
        AddSlide(**slots[i]);
    }
}

// A full-width platform with one more child. The tank body is not pushed into childs, which
// therefore still holds just the five tiles.
GameObject& MakeTank(GameObject& holder, const ContentReader& tank, const TileLook& look) {
    GameObject& platform = MakePlatform(holder, "ColorTank", kLaneTiles, look);
    GameObject& body = holder.scene().CreateObject("Tank", &platform);
    AddRenderer(body, tank.String("mesh"), std::make_shared<Material>("TankMat"));
    return platform;
}

GameObject& MakeDiamond(GameObject& holder, const ContentReader& diamond) {
    GameObject& object = MakeDecoration(holder, "Diamond", diamond);
    object.SetTag(TileKind::TagHandle(Tile::Diamond));
    AddCollider(object, diamond.Child("collider")).isTrigger = true;
    return object;
}
} // namespace

void AssembleLevel(Scene& scene, const ContentReader& content) {
    const ContentReader level = content.Child("level");
    const ContentReader tile = level.Child("tile");
    GameObject& holder = scene.templates();
    Platform_Manager& manager =
        scene.CreateObject("Platform_Manager").AddComponent<Platform_Manager>();
    manager.correctMat = std::make_shared<Material>("Block1Mat");
    manager.incorrectMat = std::make_shared<Material>("Block2Mat");
    manager.Cracked1Mat = std::make_shared<Material>("Cracked1Mat");
    manager.Cracked2Mat = std::make_shared<Material>("Cracked2Mat");
    // A cracked tile wears its role's colour, so only its cracks tell it apart.
    manager.Cracked1Mat->pattern = SurfacePattern::Cracks;
    manager.Cracked2Mat->pattern = SurfacePattern::Cracks;
    manager.endMat = ColouredMaterial("endMat", level.Rgba8("endMat"));
    // Copies the correctMat pointer as it is now, so this has to come after correctMat is set and
    // before the first MakePlatform.
    const TileLook look{tile.String("mesh"), tile.Child("collider"), manager.correctMat};
    manager.platformTemplate = &MakePlatform(holder, "Platform", kLaneTiles, look);
    MakeMovingPlatforms(manager, holder, level, look);
    manager.ColorTankTemplate = &MakeTank(holder, level.Child("tank"), look);
    manager.perfectObj = &MakeDecoration(holder, "PerfectDot", level.Child("perfectDot"));
    manager.jumperObj = &MakeDecoration(holder, "JumpPad", level.Child("jumpPad"));
    manager.diamondObj = &MakeDiamond(holder, level.Child("diamond"));
}
