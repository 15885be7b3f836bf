/*
 * Moves the ball's parent node sideways while the ball hops on its own beneath it. Each frame runs
 * whichever handler thisUpdate points to: waiting for a start, waiting to resume, or steering.
 * Starting or continuing a level resets the node, prepares the ball and installs a waiting
 * handler; BeginRun then sets the ball off and turns steering on. The ball itself locks and
 * unlocks steering during boosts and high jumps.
 */
#include "core/PlayerParent_Handler.h"

#include "core/Player_Handler.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/time/Time.h"
#include "platform/ui/UIRoot.h"
#include "ui/GameHUD.h"

#include <algorithm>

PlayerParent_Handler* PlayerParent_Handler::instance = nullptr;

PlayerParent_Handler::PlayerParent_Handler() {
    Define("PlayButton", &PlayerParent_Handler::PlayButton);
    Define("StartPlay", &PlayerParent_Handler::StartPlay);
}

void PlayerParent_Handler::Start() {
    InstanceSlot::Claim(instance, *this);
    thisUpdate = nullptr;
    // A screen 1000 pixels wide gives 0.011 units per pixel. From 1375 pixels up the lower limit
    // of 0.008 applies, so wide screens need no longer drag for the same distance.
    moveFactor = std::max(11.0f / static_cast<float>(Screen::width()), 0.008f);
}

void PlayerParent_Handler::Update() {
    if (thisUpdate != nullptr) {
        (this->*thisUpdate)();
    }
}

void PlayerParent_Handler::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

void PlayerParent_Handler::PlayButton() {
    Invoke("StartPlay", 0.02f);
}

// A touch that last hit another UI control was meant for that control.
void PlayerParent_Handler::StartPlay() {
    if (UIRoot::instance != nullptr) {
        GameObject* hit = UIRoot::instance->lastHit();
        if (hit != nullptr && hit->name() != playButtonCollider) {
            return;
        }
    }
    BeginRun();
}

// Installed while the ball waits at a level start: frames change nothing, and the run begins
// through StartPlay.
void PlayerParent_Handler::StartInput() {}

// Enter resumes as a new touch does.
void PlayerParent_Handler::StartInput_Continue() {
    if ((Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) ||
        Input::GetKeyDown(Key::Enter)) {
        BeginRun();
    }
}

// With no finger on the screen, the keys steer.
void PlayerParent_Handler::GetInput() {
    // A finger resting without moving still counts as a touch, so the keys do nothing until it is
    // lifted.
    if (Input::touchCount() == 0) {
        KeyHold();
        return;
    }
    Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Moved) {
        MouseHold(touch.deltaPosition.x);
    }
}

// Left and Right held steer at kKeySpeed, through the step a drag of that many pixels takes.
void PlayerParent_Handler::KeyHold() {
    const float side =
        (Input::GetKey(Key::Right) ? 1.0f : 0.0f) - (Input::GetKey(Key::Left) ? 1.0f : 0.0f);
    if (side != 0.0f) {
        // Dividing by moveFactor cancels the multiplication in MouseHold, so key speed does not
        // depend on screen width: a frame of 0.012 s moves the node 0.1 units. Both keys together
        // give zero.
        MouseHold(side * kKeySpeed * Time::deltaTime() / moveFactor);
    }
}

// Direct motion: no smoothing, and drag beyond an edge is dropped rather than banked.
void PlayerParent_Handler::MouseHold(float _currPos) {
    nextPos.x = std::clamp(nextPos.x + moveFactor * _currPos, -kLaneEdge, kLaneEdge);
    transform().SetLocalPosition(nextPos);
}

void PlayerParent_Handler::StartPlayerMovement() {
    ResetNode();
    ChildObj->GetComponent<Player_Handler>()->InitializePlayer();
    thisUpdate = &PlayerParent_Handler::StartInput;
}

void PlayerParent_Handler::StartPlayerMovement_Continue() {
    ResetNode();
    ChildObj->GetComponent<Player_Handler>()->InitializePlayer_Continue();
    thisUpdate = &PlayerParent_Handler::StartInput_Continue;
}

void PlayerParent_Handler::StopPlayerMovement() {
    thisUpdate = nullptr;
}

// nextPos is left alone, so steering resumes from the same sideways place after the unlock.
void PlayerParent_Handler::LockPlayerMovement() {
    thisUpdate = nullptr;
}

void PlayerParent_Handler::UnLockPlayerMovement() {
    thisUpdate = &PlayerParent_Handler::GetInput;
}

void PlayerParent_Handler::BeginRun() {
    ChildObj->GetComponent<Player_Handler>()->StartMovement();
    thisUpdate = &PlayerParent_Handler::GetInput;
    GameHUD::instance->HideBestScore();
}

void PlayerParent_Handler::ResetNode() {
    transform().SetLocalPosition(glm::vec3(0.0f));
    // Steering adds to nextPos, not to the node's position; a stale value would throw the node
    // back to its old place on the next drag.
    nextPos = glm::vec3(0.0f);
}
