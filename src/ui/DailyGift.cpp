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

// The gift screen comes with issue 13; until then no gift is ever offered.
void DailyGift::CheckForDailyGift() {}
