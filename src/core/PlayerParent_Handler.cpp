#include "core/PlayerParent_Handler.h"

PlayerParent_Handler* PlayerParent_Handler::instance = nullptr;

void PlayerParent_Handler::Start() {
    if (instance == nullptr) {
        instance = this;
    }
}

void PlayerParent_Handler::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void PlayerParent_Handler::StartPlayerMovement() {}

void PlayerParent_Handler::StartPlayerMovement_Continue() {}

void PlayerParent_Handler::StopPlayerMovement() {}

void PlayerParent_Handler::UnLockPlayerMovement() {}
