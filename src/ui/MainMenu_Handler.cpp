#include "ui/MainMenu_Handler.h"

#include "platform/scene/GameObject.h"

MainMenu_Handler* MainMenu_Handler::instance = nullptr;

void MainMenu_Handler::Start() {
    if (instance == nullptr) {
        instance = this;
    }
}

void MainMenu_Handler::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void MainMenu_Handler::EnableMenu(bool _enable) {
    gameObject().SetActive(_enable);
}
