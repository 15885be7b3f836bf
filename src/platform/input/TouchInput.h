#pragma once

#include "platform/input/Touch.h"

#include <glm/glm.hpp>
#include <vector>

// Turns raw finger events into per-frame touches with phases and deltas. Events queue
// between frames and are applied at the start of the next one, in order.
class TouchInput {
public:
    enum class Kind { Down, MoveTo, MoveBy, Up, Cancel };
    struct RawEvent {
        Kind kind;
        int fingerId;
        glm::vec2 value;

        bool operator==(const RawEvent&) const = default;
    };

    void Down(int fingerId, glm::vec2 position);
    void MoveTo(int fingerId, glm::vec2 position);
    void MoveBy(int fingerId, glm::vec2 delta);
    void Up(int fingerId);
    void Cancel(int fingerId);
    // Every finger down now ends as cancelled in the next frame.
    void CancelAll();
    // A raw event as a device sent it; a recording gives back what it saw in queued().
    void Queue(const RawEvent& event) { queued_.push_back(event); }

    void BeginFrame();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    bool IsDown(int fingerId) const;
    // The events waiting for the next frame, in the order they came.
    const std::vector<RawEvent>& queued() const { return queued_; }

private:
    Touch* FindTouch(int fingerId);
    void Apply(const RawEvent& event);

    std::vector<RawEvent> queued_;
    // Lifts of fingers that went down in the same frame, applied in the next one.
    std::vector<RawEvent> deferred_;
    // This frame's events as they are applied; kept with its room from frame to frame.
    std::vector<RawEvent> applying_;
    std::vector<Touch> touches_;
};
