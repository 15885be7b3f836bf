#pragma once

#include <cstdint>
#include <vector>

class UIButton;
class UIModal;

// What the UI keeps of the running engine's scene: the buttons and modal marks that are
// enabled, in the order they went live, and the serials that order widgets of one depth by
// when they were made.
class UiRegistry {
public:
    std::vector<UIButton*> buttons;
    std::vector<const UIModal*> modals;

    std::uint64_t NextSerial() { return ++lastSerial_; }

private:
    std::uint64_t lastSerial_ = 0;
};
