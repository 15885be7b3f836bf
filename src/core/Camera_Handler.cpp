#include "core/Camera_Handler.h"

Camera_Handler* Camera_Handler::instance = nullptr;

void Camera_Handler::Start() {
    if (instance == nullptr) {
        instance = this;
    }
}

void Camera_Handler::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Camera_Handler::InitializeCamera() {}
