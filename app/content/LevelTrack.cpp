/*
 * Runs a game session until its level is laid out, describes the built scene as ordered JSON, and
 * formats that JSON as text. GenerateLevelTrack steps the session and hands the global
 * Platform_Manager::instance to TrackJson, which goes down through the platforms to their tiles.
 * The scene objects are read while the session is still alive; FormatTrack afterwards needs
 * nothing but the JSON.
 */
#include "content/LevelTrack.h"

#include "assembly/GameSession.h"
#include "level/Platform_Element.h"
#include "level/Platform_Manager.h"
#include "platform/log/Trace.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenPosition.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

using nlohmann::ordered_json;

namespace {
// The level starts 0.02 s after start-up; this leaves ample room.
constexpr int kMaxFrames = 60;

// A manager whose list is still empty counts as no track, so stepping goes on until there are
// platforms.
bool HasTrack() {
    return Platform_Manager::instance != nullptr &&
           !Platform_Manager::instance->PlatformList.empty();
}

// Goes by name and looks at direct children only: for an original named "Dot" it seeks
// "Dot(Clone)". The original must not be null.
bool HasCopyOf(const GameObject& node, const GameObject* original) {
    const std::string name = original->name() + "(Clone)";
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        if (node.GetChild(i)->name() == name) {
            return true;
        }
    }
    return false;
}

ordered_json Vec(glm::vec3 v) {
    return Trace::Vec(v.x, v.y, v.z);
}

ordered_json MovingJson(const GameObject& platform) {
    const TweenPosition* slide = platform.GetComponent<TweenPosition>();
    // A missing or disabled slide gives null, so "moving" is present for every platform.
    if (slide == nullptr || !slide->enabled()) {
        return nullptr;
    }
    return {{"from", Vec(slide->from)},
            {"to", Vec(slide->to)},
            {"phase", Trace::Num(slide->tweenFactor())},
            {"duration", Trace::Num(slide->duration)}};
}

ordered_json TileJson(const GameObject& tile, int index, const Platform_Manager& manager) {
    // Each tile must carry a MeshRenderer with a material, as both are dereferenced here.
    const Material& material = *tile.GetComponent<MeshRenderer>()->sharedMaterial();
    const Color colour = material.color();
    return {{"index", index},
            {"x", Trace::Num(tile.transform().localPosition().x)},
            {"tag", tile.tag()},
            {"active", tile.activeSelf()},
            {"material", material.name()},
            {"rgba", Trace::Rgba(colour.r, colour.g, colour.b, colour.a)},
            {"dot", HasCopyOf(tile, manager.perfectObj)},
            {"pad", HasCopyOf(tile, manager.jumperObj)}};
}

ordered_json PlatformJson(const GameObject& platform, const Platform_Manager& manager) {
    const Platform_Element& element = *platform.GetComponent<Platform_Element>();
    ordered_json tiles = ordered_json::array();
    for (std::size_t k = 0; k < element.childs.size(); ++k) {
        tiles.push_back(TileJson(*element.childs[k], static_cast<int>(k), manager));
    }
    // A braced list of pairs that each start with a text becomes an object, and ordered_json keeps
    // the pairs in the order written here.
    return {{"step", element.stepNo},
            {"kind", element.type},
            {"position", Vec(platform.transform().localPosition())},
            {"perfectPos", element.perfectPos},
            {"diamond", HasCopyOf(platform, manager.diamondObj)},
            {"moving", MovingJson(platform)},
            {"tiles", std::move(tiles)}};
}

// Walks the value itself because dump() without indentation puts no blank after commas and colons;
// only keys and single values are left to dump().
void Write(const ordered_json& value, std::string& out) {
    if (value.is_object()) {
        out += '{';
        std::string_view separator;
        for (const auto& [key, item] : value.items()) {
            // Wrapping the key as a JSON value makes dump() quote and escape it.
            out.append(separator).append(ordered_json(key).dump()).append(": ");
            Write(item, out);
            separator = ", ";
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            out.append(i == 0 ? "" : ", ");
            Write(value[i], out);
        }
        // A float of 2.0 is written as 2, while 2.5 goes to dump(). The bound keeps the cast
        // within long long, and it also sends infinities to dump().
        out += ']';
    } else if (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>() &&
               std::abs(value.get<double>()) < 1e15) {
        out += std::to_string(static_cast<long long>(value.get<double>()));
    } else {
        out += value.dump();
    }
}
} // namespace

ordered_json GenerateLevelTrack(int level, const std::filesystem::path& assetDir) {
    SessionOptions options;
    options.assetDir = assetDir;
    options.level = level;
    GameSession session(options);
    // Sixty steps cover one second of game time. The test before each step stops at the first
    // frame with a track, before further steps can move the scene on.
    for (int frame = 0; frame < kMaxFrames && !HasTrack(); ++frame) {
        session.Step(1.0f / 60.0f);
    }
    if (!HasTrack()) {
        throw std::runtime_error("the game laid out no track for level " + std::to_string(level));
    }
    // The JSON is complete before the local session is destroyed at return.
    return TrackJson(*Platform_Manager::instance, level);
}

ordered_json TrackJson(const Platform_Manager& manager, int level) {
    ordered_json platforms = ordered_json::array();
    for (const GameObject* platform : manager.PlatformList) {
        platforms.push_back(PlatformJson(*platform, manager));
    }
    return {{"level", level},
            {"totalStepCount", manager.totalStepCount},
            {"tanks", manager.TankList},
            {"jumpers", manager.JumperList},
            {"diamonds", manager.DiamondList},
            {"platforms", std::move(platforms)}};
}

std::string FormatTrack(const ordered_json& track) {
    std::string out = "{";
    std::string_view separator;
    for (const auto& [key, item] : track.items()) {
        // Left out of the first line and written last, wherever it stands in the object.
        if (key == "platforms") {
            continue;
        }
        out.append(separator).append(ordered_json(key).dump()).append(": ");
        Write(item, out);
        separator = ", ";
    }
    // The leading comma relies on at least one key having been written before it, as is the case
    // with TrackJson's result.
    out += ",\n \"platforms\": [";
    // at() throws when there is no "platforms" key.
    const ordered_json& platforms = track.at("platforms");
    for (std::size_t i = 0; i < platforms.size(); ++i) {
        // The line break comes before each platform, so the closing brackets follow the last one
        // directly and an empty list reads "[]".
        out.append(i == 0 ? "\n  " : ",\n  ");
        Write(platforms[i], out);
    }
    out += "]}\n";
    return out;
}
