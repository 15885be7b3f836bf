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

void DailyGift::CheckForDailyGift() {}
