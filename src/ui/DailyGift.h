#pragma once

#include "platform/scene/Component.h"

// Offers a gift of diamonds once per day.
class DailyGift : public Cloneable<DailyGift> {
public:
    static DailyGift* instance;

    void Start() override;
    void OnDestroy() override;

    void CheckForDailyGift();
};
