#include "ui/ContinueScreen.h"

ContinueScreen* ContinueScreen::instance = nullptr;

void ContinueScreen::Start() {
    if (instance == nullptr) {
        instance = this;
    }
}

void ContinueScreen::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ContinueScreen::EnableScreen(bool) {}
