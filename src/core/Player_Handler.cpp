#include "core/Player_Handler.h"

Player_Handler* Player_Handler::instance = nullptr;

void Player_Handler::Start() {
    if (instance == nullptr) {
        instance = this;
    }
}

void Player_Handler::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Player_Handler::InitializePlayer() {}

void Player_Handler::InitializePlayer_Continue() {}

void Player_Handler::AssignCharacter() {}

void Player_Handler::StartMovement() {}
