/*
 * Turns device contacts into touch ids from one rising counter and reports them to TouchInput
 * under those ids; -1 marks a contact that has no touch.
 */
#include "platform/input/HeldTouches.h"

void HeldTouches::Down(Contact contact, glm::vec2 at) {
    // A finger already down keeps its id, while a new one enters as -1 and gets the next id below:
    // the first contact takes 0, the second 1.
    int& touch = contact ? fingers_.try_emplace(*contact, -1).first->second : mouse_;
    if (touch < 0) {
        touch = nextId_++;
        input_->Down(touch, at);
    }
}

void HeldTouches::Move(Contact contact, glm::vec2 at) {
    if (const int* touch = Held(contact)) {
        input_->MoveTo(*touch, at);
    }
}

void HeldTouches::Lift(Contact contact, glm::vec2 at, bool cancelled) {
    const int* touch = Held(contact);
    if (touch == nullptr) {
        return;
    }
    // The pointer leads into fingers_ or to mouse_, so both calls come before the entry is erased
    // or reset.
    input_->MoveTo(*touch, at);
    cancelled ? input_->Cancel(*touch) : input_->Up(*touch);
    if (contact) {
        fingers_.erase(*contact);
    } else {
        mouse_ = -1;
    }
}

bool HeldTouches::IsDown(Contact contact) const {
    return Held(contact) != nullptr;
}

void HeldTouches::CancelAll() {
    for (const auto& [finger, touch] : fingers_) {
        input_->Cancel(touch);
    }
    fingers_.clear();
    if (mouse_ >= 0) {
        input_->Cancel(mouse_);
        mouse_ = -1;
    }
}

const int* HeldTouches::Held(Contact contact) const {
    if (!contact) {
        return mouse_ >= 0 ? &mouse_ : nullptr;
    }
    const auto found = fingers_.find(*contact);
    return found != fingers_.end() ? &found->second : nullptr;
}
