#include "level/Platform_Manager.h"

Platform_Manager* Platform_Manager::instance = nullptr;

void Platform_Manager::Start() {
    if (instance == nullptr) {
        instance = this;
    }
}

void Platform_Manager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Platform_Manager::GeneratePlatform() {}

void Platform_Manager::SetPlatformsForContinueGame(int) {}
