/*
 * Runs an assembled game frame by frame for a test and reads back what it traced. Input goes to
 * the engine first and frames run afterwards so the game can react to it. The mark is an index
 * into the whole trace: Since() starts there, ShownSince() and WritesSince() filter what it
 * returns, and LastShownAt() ignores it.
 */
#include "support/ScreensSession.h"

#include "platform/input/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/Widget.h"
#include "script/TapControl.h"

#include <cmath>
#include <gtest/gtest.h>

ScreensSession::ScreensSession(const SavedInts& saved, SessionOptions options)
    : game_(std::move(options)) {
    for (const auto& [key, value] : saved) {
        // The session already exists here, but these writes come before the three frames below, so
        // whatever reads the keys in those frames sees them.
        engine().prefs().SetInt(key, value);
    }
    Frames(3);
}

void ScreensSession::Seconds(double seconds, float frameTime) {
    // Taking off 1e-6 before rounding up stops a rounding error from costing a frame: 60.0000005
    // still gives 60, while 60.5 gives 61.
    Frames(static_cast<int>(std::ceil(seconds / frameTime - 1e-6)), frameTime);
}

void ScreensSession::Press(const std::string& control) {
    if (auto failure = TapControl(engine(), control)) {
        ADD_FAILURE() << *failure;
    }
}

glm::vec2 ScreensSession::PixelOf(const std::string& control) {
    GameObject* object = engine().scene().Find(control);
    if (object == nullptr) {
        // ADD_FAILURE records the failure without ending the test, so a point must still be
        // returned.
        ADD_FAILURE() << control << " is not shown";
        return {};
    }
    const glm::vec2 screen(static_cast<float>(Screen::width()),
                           static_cast<float>(Screen::height()));
    const glm::vec2 canvas = object->GetComponent<UIButton>()->widget()->worldRect().center;
    // Canvas points are measured from the middle of the screen, hence the half. With a 720x1280
    // canvas on 1080x1920 pixels, x = -180 gives -0.25 + 0.5 = 0.25, which is pixel 270.
    return (canvas / UICanvas::SizeFor(Screen::width(), Screen::height()) + 0.5f) * screen;
}

void ScreensSession::Hold(const std::string& control, double seconds) {
    engine().input().Down(0, PixelOf(control));
    Frames(1);
    Seconds(seconds);
    engine().input().Up(0);
    // Without this frame the lifted finger would still be waiting to be handled when the caller
    // looks at the results.
    Frames(1);
}

void ScreensSession::OpenSettings() {
    Press("SettingsBtn");
    Seconds(1.0);
}

void ScreensSession::Mark() {
    mark_ = game_.Records().size();
}

std::vector<nlohmann::json> ScreensSession::Since(std::string_view ev) const {
    std::vector<nlohmann::json> found;
    const std::vector<nlohmann::json> all = game_.Records();
    for (std::size_t i = mark_; i < all.size(); ++i) {
        if (all[i]["ev"] == ev) {
            nlohmann::json record = all[i];
            // Dropping the time and the kind lets tests compare whole records with literal ones.
            record.erase("t");
            record.erase("ev");
            found.push_back(std::move(record));
        }
    }
    return found;
}

std::vector<bool> ScreensSession::ShownSince(std::string_view name) const {
    std::vector<bool> values;
    for (const nlohmann::json& record : Since("active")) {
        if (record["name"] == name) {
            values.push_back(record["value"].get<bool>());
        }
    }
    return values;
}

std::vector<nlohmann::json> ScreensSession::WritesSince(std::string_view key) const {
    std::vector<nlohmann::json> writes;
    for (const nlohmann::json& record : Since("pref")) {
        if (record["key"] == key) {
            writes.push_back(record);
        }
    }
    return writes;
}

std::optional<double> ScreensSession::LastShownAt(std::string_view name) const {
    std::optional<double> at;
    // Since() cannot serve here, as it strips "t" and skips what came before the mark.
    for (const nlohmann::json& record : game_.Records("active")) {
        if (record["name"] == name && record["value"] == true) {
            at = record["t"].get<double>();
        }
    }
    return at;
}
