/*
 * Shows or hides the main menu, reached through instance once Start has claimed it; GameHUD
 * switches it together with the play button.
 */
#include "ui/MainMenu_Handler.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"

MainMenu_Handler* MainMenu_Handler::instance = nullptr;

void MainMenu_Handler::Start() {
    InstanceSlot::Claim(instance, *this);
}

void MainMenu_Handler::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

void MainMenu_Handler::EnableMenu(bool _enable) {
    gameObject().SetActive(_enable);
}
