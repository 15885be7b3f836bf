/*
 * Takes a snapshot of the running game for the trace. StateRecord finds each owner through Live,
 * copies its values into one JSON object and writes null where an owner is absent, so a record
 * carries the same keys whatever the scene holds. ScreenUp settles the last field by object name
 * alone.
 */
#include "script/StateRecord.h"

#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "platform/scene/Scene.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

namespace {
// Before the first frame no manager has registered yet; the scene still holds it.
template <class T> T* Live(const Scene& scene) {
    return T::instance != nullptr ? T::instance : scene.FindObjectOfType<T>();
}

// Dialogs first: when one is up over a screen, it is what the player sees.
constexpr std::array<std::string_view, 8> kScreens = {
    "GDPR",           "RateBox",          "DailyGift",       "CharacterSelection",
    "ContinueScreen", "LevelClearScreen", "LevelFailScreen", "MainMenu_Handler"};

// The first name in list order wins: with RateBox and MainMenu_Handler both found, the answer is
// "RateBox". The view refers to a string literal, so it outlives the call.
std::string_view ScreenUp(const Scene& scene) {
    for (std::string_view name : kScreens) {
        if (scene.Find(name) != nullptr) {
            return name;
        }
    }
    return "none";
}
} // namespace

Trace::Fields StateRecord(const Scene& scene) {
    Trace::Fields fields = Trace::Fields::object();
    const Game_Manager* flow = Live<Game_Manager>(scene);
    // Wrapping the number in Trace::Fields lets it share one conditional expression with nullptr.
    fields["level"] = flow != nullptr ? Trace::Fields(flow->currentLevelNumber) : nullptr;
    const Player_Handler* ball = Live<Player_Handler>(scene);
    if (ball != nullptr) {
        const glm::vec3 at = ball->gameObject().transform().position();
        fields["score"] = ball->score;
        fields["currentStep"] = ball->currentStep;
        fields["perfectCounter"] = ball->perfectCounter;
        fields["isBoost"] = ball->isBoost;
        fields["boostCounter"] = ball->boostCounter;
        fields["ballSpeed"] = Trace::Num(ball->ballSpeed);
        fields["yPos"] = Trace::Num(ball->yPos);
        fields["ball"] = Trace::Vec(at.x, at.y, at.z);
    } else {
        // These keys must match the ones set in the branch above; a field added only there would
        // be missing, not null, in records without a ball.
        for (const char* key : {"score", "currentStep", "perfectCounter", "isBoost", "boostCounter",
                                "ballSpeed", "yPos", "ball"}) {
            fields[key] = nullptr;
        }
    }
    const PlayerParent_Handler* steering = Live<PlayerParent_Handler>(scene);
    fields["steerX"] = steering != nullptr
                           ? Trace::Fields(Trace::Num(steering->transform().localPosition().x))
                           : Trace::Fields(nullptr);
    fields["screen"] = ScreenUp(scene);
    return fields;
}
