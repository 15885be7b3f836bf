/*
 * Builds the character screen's carousel from the content and connects it to the screen's
 * controls. MakeCarousel makes the layer, the clipped view and one cell for each character, and
 * hands the cells, the scroller and the checked display order to the CharacterSelection.
 * AssembleCharacterScreen then adds the default colour, wires the buttons and the label by name,
 * and lets the screen set itself up. The screen holds plain pointers to the cells, which are
 * created through the scene.
 */
#include "assembly/Assembly.h"
#include "assembly/UiLayout.h"
#include "content/ContentReader.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILayer3D.h"
#include "platform/ui/UIPanel.h"
#include "ui/CharacterSelection.h"
#include "ui/coverFlowUnit.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
// A non-empty display order naming each character at most once.
std::vector<int> Sequence(const ContentReader& layout, std::size_t characterCount) {
    std::vector<int> sequence;
    // The count must be at least 1, or the unsigned subtraction would wrap round; the caller asks
    // the content for at least one character.
    const std::string expected = "a non-empty list of distinct character indices from 0 to " +
                                 std::to_string(characterCount - 1);
    // A missing key becomes a null value, so it fails the array test below with the same message
    // as an empty list.
    const nlohmann::json& list =
        layout.node().contains("sequence") ? layout.node()["sequence"] : nlohmann::json();
    if (!list.is_array() || list.empty()) {
        layout.Fail("sequence", expected);
    }
    for (const nlohmann::json& entry : list) {
        // The type is tested before the value is read, and the range in 64 bits before narrowing
        // to int, so a huge number cannot wrap into a valid index. With 3 characters [2, 0]
        // passes, [0, 3] is out of range and [1, 1] fails at the second 1.
        if (!entry.is_number_integer() || entry.get<std::int64_t>() < 0 ||
            entry.get<std::int64_t>() >= static_cast<std::int64_t>(characterCount) ||
            std::count(sequence.begin(), sequence.end(), entry.get<int>()) > 0) {
            layout.Fail("sequence", expected);
        }
        sequence.push_back(entry.get<int>());
    }
    return sequence;
}

// Child 0 the model with a material of its own, so the ball's colour never tints it;
// child 1 the name, kept hidden.
GameObject& MakeCell(GameObject& cells, std::size_t index, const ContentReader& character,
                     const ContentReader& carousel, float cellWidth) {
    Scene& scene = cells.scene();
    GameObject& cell = scene.CreateObject(std::to_string(index), &cells);
    cell.AddComponent<coverFlowUnit>().cellWidth = cellWidth;
    GameObject& model = scene.CreateObject("Model", &cell);
    const float size = carousel.Float("modelSize", 1.0f, 1000.0f);
    model.transform().SetLocalScale(glm::vec3(size));
    model.transform().SetLocalEulerAngles(carousel.Vec3("modelRotation"));
    MeshRenderer& renderer = model.AddComponent<MeshRenderer>();
    renderer.mesh = character.String("mesh");
    renderer.SetSharedMaterial(std::make_shared<Material>("CharacterCellMat"));
    GameObject& name = scene.CreateObject("Name", &cell);
    // One model size below the cell's centre: a modelSize of 200 puts the name at y = -200.
    name.transform().SetLocalPosition({0.0f, -size, 0.0f});
    UILabel& label = name.AddComponent<UILabel>();
    label.width = cellWidth;
    label.height = 50.0f;
    label.depth = 44;
    label.SetText(character.String("name"));
    return cell;
}

// The 3D UI layer: a clipping panel holding the scroller and its cells, drawn at its depth
// among the widgets, so the screen's card lies under it and a card opened later over it.
GameObject& MakeCarousel(Scene& scene, const ContentReader& content, const ContentReader& layout,
                         CharacterSelection& screen) {
    const ContentReader carousel = layout.Child("carousel");
    const float cellWidth = layout.Float("cellWidth", 1.0f, 10000.0f);
    GameObject& layer = scene.CreateObject("UIRoot3D");
    layer.SetActive(false);
    layer.AddComponent<UILayer3D>().depth = carousel.Int("depth", -1000, 1000);
    GameObject& view = scene.CreateObject("Carousel", &layer);
    const glm::vec3 at = carousel.Vec3("pos");
    view.transform().SetLocalPosition(at);
    UIPanel& panel = view.AddComponent<UIPanel>();
    panel.clipping = true;
    // Read as a vector for its x and y; z is not used.
    const glm::vec3 clip = carousel.Vec3("clipSize");
    panel.clipSize = {clip.x, clip.y};
    GameObject& cells = scene.CreateObject("Cells", &view);
    screen.centerOnChildObj = &cells.AddComponent<UICenterOnChild>();
    const std::vector<ContentReader> characters = content.Elements("characters", 1);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Cells are added in content order, so position i here, the object named i and index i in
        // the sequence are the same character.
        screen.characters.push_back(&MakeCell(cells, i, characters[i], carousel, cellWidth));
    }
    screen.sequence = Sequence(layout, characters.size());
    return layer;
}
} // namespace

void AssembleCharacterScreen(Scene& scene, const ContentReader& content, const UiLayout& ui,
                             CharacterSelection& screen) {
    const ContentReader layout = content.Child("ui").Child("CharacterSelection");
    GameObject& root = screen.gameObject();
    screen.UIRoot3D = &MakeCarousel(scene, content, layout, screen);
    screen.defaultColor = layout.Rgba8("defaultColor");
    ui.Wire(screen.diamondBtn, root, "DiamondBtn");
    ui.Wire(screen.selectBtn, root, "SelectBtn");
    ui.Wire(screen.videoAdBtn, root, "VideoAdBtn");
    ui.Wire(screen.DiamondLable, root, "DiamondLable");
    // Comes last, when the cells, the sequence, the colour and the wired controls are in place.
    screen.SetUpCharacters();
}
