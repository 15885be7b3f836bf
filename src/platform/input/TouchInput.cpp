/*
 * Collects finger events as they arrive and turns them, at each BeginFrame, into the touches that
 * frame reads. The device calls only append to queued_; touches_ changes in BeginFrame alone,
 * through Apply. A lift that meets a finger still in Began waits in deferred_, which the next
 * frame applies ahead of its own events.
 */
#include "platform/input/TouchInput.h"

#include <algorithm>

void TouchInput::Down(int fingerId, glm::vec2 position) {
    queued_.push_back({Kind::Down, fingerId, position});
}
void TouchInput::MoveTo(int fingerId, glm::vec2 position) {
    queued_.push_back({Kind::MoveTo, fingerId, position});
}
void TouchInput::MoveBy(int fingerId, glm::vec2 delta) {
    queued_.push_back({Kind::MoveBy, fingerId, delta});
}
void TouchInput::Up(int fingerId) {
    queued_.push_back({Kind::Up, fingerId, {}});
}
void TouchInput::Cancel(int fingerId) {
    queued_.push_back({Kind::Cancel, fingerId, {}});
}

// Cancel only adds to queued_, so touches_ is not altered while the loop walks it.
void TouchInput::CancelAll() {
    for (const Touch& t : touches_) {
        if (IsDown(t.fingerId)) {
            Cancel(t.fingerId);
        }
    }
}

bool TouchInput::IsDown(int fingerId) const {
    return std::any_of(touches_.begin(), touches_.end(), [fingerId](const Touch& t) {
        return t.fingerId == fingerId && t.phase != TouchPhase::Ended &&
               t.phase != TouchPhase::Canceled;
    });
}

// The pointer goes into touches_ and is lost when the vector grows; Apply adds a touch only when
// this gave null.
Touch* TouchInput::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it != touches_.end() ? &*it : nullptr;
}

// A finger that goes down and up between two frames is seen as Began in one frame and as
// Ended in the next, so a quick tap is never missed by code that waits for Began.
void TouchInput::BeginFrame() {
    // Finished touches go here rather than when they end, so their last phase stays readable for
    // one whole frame.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    // applying_ is empty here, so the swap also empties deferred_, and Apply can defer new lifts
    // without changing the list being walked.
    applying_.swap(deferred_);
    applying_.insert(applying_.end(), queued_.begin(), queued_.end());
    queued_.clear();
    for (const RawEvent& event : applying_) {
        Apply(event);
    }
    applying_.clear();
}

void TouchInput::Apply(const RawEvent& event) {
    Touch* touch = FindTouch(event.fingerId);
    if (event.kind == Kind::Down) {
        // A Down for a finger already listed is dropped, which keeps one touch per finger id.
        if (touch == nullptr) {
            touches_.push_back({event.fingerId, TouchPhase::Began, event.value, glm::vec2(0.0f)});
        }
        return;
    }
    if (touch == nullptr || touch->phase == TouchPhase::Ended ||
        touch->phase == TouchPhase::Canceled) {
        return;
    }
    switch (event.kind) {
    case Kind::MoveTo:
    case Kind::MoveBy: {
        // Moves in one frame add up: from (10,10), MoveTo (15,12) then MoveBy (1,0) gives position
        // (16,12) and deltaPosition (6,2).
        glm::vec2 delta = event.kind == Kind::MoveBy ? event.value : event.value - touch->position;
        touch->position += delta;
        touch->deltaPosition += delta;
        if (touch->phase != TouchPhase::Began && delta != glm::vec2(0.0f)) {
            touch->phase = TouchPhase::Moved;
        }
        break;
    }
    case Kind::Up:
    case Kind::Cancel:
        if (touch->phase == TouchPhase::Began) {
            deferred_.push_back(event);
        } else {
            touch->phase = event.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        break;
    case Kind::Down:
        break;
    }
}
