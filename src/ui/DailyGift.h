#pragma once

#include "platform/scene/Component.h"

// Offers a gift of diamonds once per day.
class DailyGift : public Cloneable<DailyGift> {
public:
    static DailyGift* instance;

    // Claims `instance` when empty: the screen is built hidden and has no start-up before it
    // is first shown. A copy never claims it.
    DailyGift();
    DailyGift(const DailyGift& other) = default;
    ~DailyGift() override;

    void CheckForDailyGift();
};
