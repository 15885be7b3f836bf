#include "level/Platform_Element.h"

#include "level/PlatformKind.h"
#include "level/Platform_Manager.h"
#include "level/TileKind.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenPosition.h"

#include <algorithm>

namespace {
// A spike's collider centre sits 0.05 higher than a safe tile's.
const glm::vec3 kSpikeCenter{0.0f, -0.4f, 0.0f};
const glm::vec3 kSafeCenter{0.0f, -0.45f, 0.0f};
const glm::vec3 kDotOffset{0.0f, 0.505f, 0.0f};
const glm::vec3 kPadOffset{0.0f, 0.605f, 0.0f};
const glm::vec3 kDiamondOffset{0.0f, 0.33f, 0.0f};

void Dress(GameObject& tile, Tile kind, const std::shared_ptr<Material>& material) {
    tile.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    tile.SetTag(TileKind::TagHandle(kind));
}

void Dress(GameObject& tile, Tile kind) {
    Dress(tile, kind, Platform_Manager::instance->MaterialFor(kind));
}

void SetUp(GameObject& tile, Tile kind, glm::vec3 colliderCenter) {
    Dress(tile, kind);
    tile.GetComponent<BoxCollider>()->center = colliderCenter;
}

// The position is in the parent's frame. A dot or pad placed on a tile becomes its child, and the
// clearing methods later remove the tile's first child.
GameObject& Place(const GameObject& original, GameObject& parent, glm::vec3 localPosition) {
    GameObject& copy = parent.scene().Instantiate(original, &parent);
    copy.transform().SetLocalPosition(localPosition);
    return copy;
}

bool Contains(const Platform_Element::Lanes& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The place-th lane counting only those not taken (in ascending order), as a list of the lanes
// in order with the taken ones struck out would hold it.
int FreeLane(int place, const Platform_Element::Lanes& taken) {
    int lane = place;
    for (int t : taken) {
        if (t > lane) {
            break;
        }
        ++lane;
    }
    return lane;
}
} // namespace

// A cloned platform starts with pointers to the original's tiles. Swapping in the copy's own keeps
// generation from dressing the original.
void Platform_Element::RemapReferences(const CloneMap& map) {
    for (GameObject*& tile : childs) {
        tile = map.Map(tile);
    }
}

void Platform_Element::Begin(int _stepNo, int _type) {
    type = _type;
    stepNo = _stepNo;
}

void Platform_Element::DressAll(Tile kind, const std::shared_ptr<Material>& material) {
    for (GameObject* tile : childs) {
        Dress(*tile, kind, material);
    }
}

void Platform_Element::GenerateStart(int _stepNo, int _type) {
    Begin(_stepNo, _type);
    DressAll(Tile::End, Platform_Manager::instance->MaterialFor(Tile::End));
}

void Platform_Element::GenerateEnd(int _stepNo, int _type) {
    Begin(_stepNo, _type);
    DressAll(Tile::End, Platform_Manager::instance->endMat);
}

// The tank shows the safe colour of what lies ahead, which the ball takes on in it.
void Platform_Element::GenerateColorChanger(int _stepNo, int _type) {
    Begin(_stepNo, _type);
    Platform_Manager::instance->SetMaterials();
    DressAll(Tile::ColorChanger, Platform_Manager::instance->MaterialFor(Tile::ColorChanger));
}

void Platform_Element::GenerateInital(int _stepNo, int _type) {
    Begin(_stepNo, _type);
    numbers = {0, 4};
    // The spike is one of the two outer tiles and the perfect tile one of 1 to 3, so they can
    // never coincide. This counts on five tiles.
    const int spike = numbers[static_cast<std::size_t>(Random::Range(0, 2))];
    perfectPos = Random::Range(1, 4);
    LayTiles({spike}, false);
}

void Platform_Element::GenerateCommon(int _stepNo, int _type, bool isdiamond, bool isJumper) {
    Begin(_stepNo, _type);
    const Lanes spikes = GetPositions(_type);
    LayTiles(spikes, isdiamond);
    if (isJumper) {
        PlaceJumper();
    } else if (CanGenerateObstacle()) {
        PlaceObstacle(spikes);
    }
}

void Platform_Element::GenerateMoveable1(int _stepNo, int _type, bool isdiamond, bool isJumper) {
    Begin(_stepNo, _type);
    const int n = static_cast<int>(childs.size());
    const int _number = Random::Range(1, n);
    const Lanes spikes = GetPositions(_number, n);
    LayTiles(spikes, isdiamond);
    if (isJumper) {
        PlaceJumper();
    }
    StartSliding();
}

// Each draw picks among the lanes not taken yet, one fewer every time.
Platform_Element::Lanes Platform_Element::GetPositions(int _number, int listLength) {
    const int lanes = std::max(0, listLength);
    Lanes spikes;
    spikes.reserve(static_cast<std::size_t>(std::max(0, _number)));
    for (int j = 0;; ++j) {
        const int pick = FreeLane(Random::Range(0, lanes - j), spikes);
        if (j == _number) {
            perfectPos = pick;
            return spikes;
        }
        spikes.insert(std::upper_bound(spikes.begin(), spikes.end(), pick), pick);
    }
}

bool Platform_Element::CanGenerateObstacle() {
    const int draw = Random::Range(0, 9);
    return draw == 1 && Platform_Manager::instance->levelNumber > 3;
}

void Platform_Element::LayTiles(const Lanes& spikes, bool isdiamond) {
    const Platform_Manager& manager = *Platform_Manager::instance;
    for (std::size_t k = 0; k < childs.size(); ++k) {
        GameObject& tile = *childs[k];
        if (Contains(spikes, static_cast<int>(k))) {
            SetUp(tile, Tile::Spike, kSpikeCenter);
            continue;
        }
        SetUp(tile, Tile::Base, kSafeCenter);
        if (static_cast<int>(k) == perfectPos) {
            Place(*manager.perfectObj, tile, kDotOffset);
            if (isdiamond) {
                Place(*manager.diamondObj, gameObject(),
                      tile.transform().localPosition() + kDiamondOffset);
            }
        }
    }
}

// A spike tile may carry the pad; its collider stays at the spike height.
void Platform_Element::PlaceJumper() {
    std::vector<int> candidates;
    candidates.reserve(childs.size());
    for (int k = 0; k < static_cast<int>(childs.size()); ++k) {
        if (k != perfectPos) {
            candidates.push_back(k);
        }
    }
    const int at = Random::Range(0, static_cast<int>(candidates.size()));
    GameObject& tile = *childs[static_cast<std::size_t>(candidates[static_cast<std::size_t>(at)])];
    Place(*Platform_Manager::instance->jumperObj, tile, kPadOffset);
    Dress(tile, Tile::Jumper);
}

void Platform_Element::PlaceObstacle(const Lanes& spikes) {
    const int at = Random::Range(0, static_cast<int>(spikes.size()));
    GameObject& tile = *childs[static_cast<std::size_t>(spikes[static_cast<std::size_t>(at)])];
    if (Random::Range(0, 3) == 0) {
        tile.SetActive(false);
    } else {
        Dress(tile, Tile::Cracked);
    }
}

// Kind 8 is stopped too, though no schedule generates it.
void Platform_Element::StopMoveableObj() {
    if (PlatformKind::Slides(type) || type == PlatformKind::kSliding3 + 1) {
        gameObject().GetComponent<TweenPosition>()->SetEnabled(false);
    }
}

// The n tiles slide within the five-tile lane: tile k between x = k - 2 and k + 3 - n. The
// phase is shown at once, so the platform is never seen at its start point first. Tenths
// are divided rather than multiplied by 0.1, which lands on the nearest float. The slide's
// settings stay until it stops, so it coasts while the platform goes unread.
void Platform_Element::StartSliding() {
    const int n = static_cast<int>(childs.size());
    const glm::vec3 at = transform().localPosition();
    TweenPosition& tween = *gameObject().GetComponent<TweenPosition>();
    tween.from = {0.0f, at.y, at.z};
    tween.to = {static_cast<float>(5 - n), at.y, at.z};
    tween.SetTweenFactor(static_cast<float>(Random::Range(0, 10)) / 10.0f);
    tween.duration = static_cast<float>(Random::Range(12, 22) + 3 * (5 - n)) / 10.0f;
    tween.coasts = true;
    tween.PlayForward();
}

void Platform_Element::SetForPerfect(float centerpos) {
    StopMoveableObj();
    if (PlatformKind::EveryTileCarries(type)) {
        return;
    }
    // A newer alignment replaces one still under way rather than fighting it.
    TweenSystem& tweens = Engine::Current().tweens();
    tweens.StopAll(gameObject());
    const float target = centerpos - static_cast<float>(perfectPos - 2);
    tweens.MoveLocal(gameObject(), {target - transform().localPosition().x, 0.0f, 0.0f}, 20.0f,
                     Ease::OutSine);
}

// Splash marks hang on the platform as template copies too, so the diamond is told by its
// tag rather than by being a copy.
void Platform_Element::SetForInitialContinue(float centerpos) {
    SetForPerfect(centerpos);
    Scene& scene = gameObject().scene();
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        GameObject& child = *gameObject().GetChild(i);
        if (TileKind::Of(child) == Tile::Diamond) {
            scene.Destroy(child);
        }
    }
    for (GameObject* tile : childs) {
        if (tile->childCount() > 0) {
            scene.Destroy(*tile->GetChild(0));
            tile->SetTag(TileKind::TagHandle(Tile::Base));
        }
    }
}

void Platform_Element::RemovePerfectDot() {
    // at() throws if perfectPos is outside the tiles, where plain indexing would read past the
    // end.
    GameObject& tile = *childs.at(static_cast<std::size_t>(perfectPos));
    // A second call, or a tile that never had a dot, finds no child and changes nothing.
    if (tile.childCount() > 0) {
        gameObject().scene().Destroy(*tile.GetChild(0));
    }
}
