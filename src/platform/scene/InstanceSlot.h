#pragma once

// Takes and gives back a manager's static instance. The first claimant keeps the slot, so
// a second manager of the kind cannot steal it, and only the holder's release empties it.
class InstanceSlot {
public:
    template <class T> static void Claim(T*& slot, T& self) {
        if (slot == nullptr) {
            slot = &self;
        }
    }

    template <class T> static void Release(T*& slot, const T& self) {
        if (slot == &self) {
            slot = nullptr;
        }
    }
};
