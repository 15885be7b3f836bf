#include "ui/DailyGift.h"

#include "platform/scene/GameObject.h"

DailyGift* DailyGift::instance = nullptr;

void DailyGift::Start() {
    if (instance == nullptr) {
        instance = this;
    }
    gameObject().SetActive(false);
}

void DailyGift::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void DailyGift::CheckForDailyGift() {}
