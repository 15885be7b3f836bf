#include "ui/DailyGift.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"

DailyGift* DailyGift::instance = nullptr;

void DailyGift::Start() {
    InstanceSlot::Claim(instance, *this);
    gameObject().SetActive(false);
}

void DailyGift::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

void DailyGift::CheckForDailyGift() {}
