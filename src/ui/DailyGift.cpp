#include "ui/DailyGift.h"

DailyGift* DailyGift::instance = nullptr;

DailyGift::DailyGift() {
    if (instance == nullptr) {
        instance = this;
    }
}

DailyGift::~DailyGift() {
    if (instance == this) {
        instance = nullptr;
    }
}

// The gift screen comes with issue 13; until then no gift is ever offered.
void DailyGift::CheckForDailyGift() {}
