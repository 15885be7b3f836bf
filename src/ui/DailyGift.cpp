#include "ui/DailyGift.h"

#include "platform/scene/InstanceSlot.h"

DailyGift* DailyGift::instance = nullptr;

DailyGift::DailyGift() {
    InstanceSlot::Claim(instance, *this);
}

DailyGift::~DailyGift() {
    InstanceSlot::Release(instance, *this);
}

// The gift screen comes with issue 13; until then no gift is ever offered.
void DailyGift::CheckForDailyGift() {}
