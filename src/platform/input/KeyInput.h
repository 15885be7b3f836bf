#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The keys the game reads, whatever sends them: a keyboard, a game controller or a script.
// Left and Right steer; Up and Down, Tab and BackTab move the focus between controls; Enter
// presses; Escape is the way back.
enum class Key { Left, Right, Up, Down, Enter, Tab, BackTab, Escape };

// Keys as a frame sees them: those held, and those pressed in this frame. Events queue between
// frames and are taken in at the start of the next one, in order, as touches are; a key that
// goes down and up between two frames is pressed and held in one frame and let go in the next,
// so a quick press is never missed. A key already down does not go down again.
class KeyInput {
public:
    enum class Kind { Down, Up };
    struct RawEvent {
        Kind kind;
        Key key;

        bool operator==(const RawEvent&) const = default;
    };

    void Down(Key key) { queued_.push_back({Kind::Down, key}); }
    void Up(Key key) { queued_.push_back({Kind::Up, key}); }
    // A raw event as a device sent it; a recording gives back what it saw in queued().
    void Queue(const RawEvent& event) { queued_.push_back(event); }

    void BeginFrame();

    bool IsHeld(Key key) const;
    bool WasPressed(Key key) const;
    // The keys pressed in this frame, in the order they went down.
    const std::vector<Key>& pressed() const { return pressed_; }
    // Held now, or going down in the next frame: what a device must let go of when it goes.
    bool IsDown(Key key) const;
    // The events waiting for the next frame, in the order they came.
    const std::vector<RawEvent>& queued() const { return queued_; }

    // The key's name in scripts and content ("Left", "Shift+Tab" ...), and back.
    static std::string_view Name(Key key);
    static std::optional<Key> Named(std::string_view name);

private:
    std::vector<RawEvent> queued_;
    // Lifts of keys that went down in the same frame, taken in by the next one.
    std::vector<RawEvent> deferred_;
    std::vector<Key> held_;
    std::vector<Key> pressed_;
};
