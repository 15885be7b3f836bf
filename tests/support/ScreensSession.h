#pragma once

#include "support/TracedSession.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The assembled game for tests of its HUD and screens: started up from the saved integer
// keys given (first level laid out), controls pressed by name as a finger would, and the
// trace read from a mark on.
class ScreensSession {
public:
    using SavedInts = std::vector<std::pair<std::string, int>>;

    explicit ScreensSession(const SavedInts& saved = {}, SessionOptions options = {});

    static constexpr float kDt = 1.0f / 60.0f;

    Engine& engine() { return game_.engine(); }
    GameSession& session() { return game_.session(); }
    void Frames(int count, float frameTime = kDt) { game_.RunFrames(count, frameTime); }
    // Whole frames of the given length covering at least that many seconds.
    void Seconds(double seconds, float frameTime = kDt);
    // Taps the control; fails the test when it cannot be tapped.
    void Press(const std::string& control);
    // The screen pixel at the middle of a control, where a finger would tap it.
    glm::vec2 PixelOf(const std::string& control);
    // A finger down on the control, kept there for that long, then lifted.
    void Hold(const std::string& control, double seconds);
    // Opens the settings panel and lets its buttons grow to full size.
    void OpenSettings();

    // From now on, Since() returns only later records.
    void Mark();
    // The records of that kind since the mark, without "t" and "ev".
    std::vector<nlohmann::json> Since(std::string_view ev) const;
    // Of those, the "active" records of one object, as their values in order.
    std::vector<bool> ShownSince(std::string_view name) const;
    // Of those, the "pref" records of one key.
    std::vector<nlohmann::json> WritesSince(std::string_view key) const;
    // The game time the object was last shown at, from the whole trace; nothing if never.
    std::optional<double> LastShownAt(std::string_view name) const;

private:
    TracedSession game_;
    std::size_t mark_ = 0;
};
