/*
 * Runs the carousel from which a character is bought, unlocked by a video or chosen. The centred
 * cell is the state everything shares: the carousel reports it to CenteredObj, which shows either
 * the select button or the two unlocking buttons, and the button handlers then act on that cell.
 * Ownership is kept in the preferences as "Char_" plus the cell's name, and the character in use
 * as "CurrentSelectedChar". Both ways of unlocking end in SelectBtnClick, so a newly gained
 * character is put on at once and the screen closes.
 */
#include "ui/CharacterSelection.h"

#include "core/Player_Handler.h"
#include "platform/log/Debug.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UILabel.h"
#include "ui/DiamondBalance.h"
#include "ui/GameHUD.h"

#include <algorithm>
#include <string>

CharacterSelection* CharacterSelection::instance = nullptr;

// The names bound here are how methods are reached by string; the delayed call in EnableScreen
// depends on "CenterOnObj" being among them.
CharacterSelection::CharacterSelection() {
    InstanceSlot::Claim(instance, *this);
    Define("DiamondBtnClick", &CharacterSelection::DiamondBtnClick);
    Define("SelectBtnClick", &CharacterSelection::SelectBtnClick);
    Define("VideoBtnClick", &CharacterSelection::VideoBtnClick);
    Define("BackBtnClick", &CharacterSelection::BackBtnClick);
    Define("CenterOnObj", &CharacterSelection::CenterOnObj);
}

CharacterSelection::~CharacterSelection() {
    InstanceSlot::Release(instance, *this);
}

// The last centred cell is kept while the screen is hidden, so ReadyButtons disables the buttons
// only until the first cell has ever been reported.
void CharacterSelection::OnEnable() {
    centerOnChildObj->onCenter = [this](GameObject* cell) { CenteredObj(cell); };
    ReadyButtons();
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        videoComplete_ = services->RewardedVideoAdComplete().Subscribe(
            [this](Custom_Ostra::RewardedVideoAdResult result,
                   Custom_Ostra::RewardedVideoAdPurpose purpose) {
                VideoSuccess(result, purpose);
            });
    }
}

void CharacterSelection::OnDisable() {
    // The callback captures this object, so it is taken off the carousel when the screen goes
    // away.
    centerOnChildObj->onCenter = nullptr;
    videoComplete_.Reset();
}

// Cells stand 180 canvas units apart in the order of the sequence.
void CharacterSelection::SetUpCharacters() {
    std::vector<bool> listed(characters.size(), false);
    float x = 0.0f;
    for (int id : sequence) {
        // An id in the sequence with no cell, a negative one included, makes at() throw. With the
        // sequence {2, 0, 1}, cell 2 lands at x = 0, cell 0 at 180 and cell 1 at 360.
        GameObject& cell = *characters.at(static_cast<std::size_t>(id));
        cell.SetActive(true);
        cell.transform().SetLocalPosition({x, 0.0f, 0.0f});
        cell.GetChild(0)->GetComponent<MeshRenderer>()->material().SetColor(defaultColor);
        GameObject& name = *cell.GetChild(1);
        name.GetComponent<UILabel>()->SetText(cell.name());
        name.SetActive(false);
        listed[static_cast<std::size_t>(id)] = true;
        x += 180.0f;
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (!listed[i]) {
            characters[i]->SetActive(false);
        }
    }
}

void CharacterSelection::EnableScreen(bool isEnable) {
    gameObject().SetActive(isEnable);
    UIRoot3D->SetActive(isEnable);
    if (isEnable) {
        UpdateDiamondLabel();
        // Centring runs 0.01 seconds later, not within this call; the buttons follow once the
        // carousel reports a cell to CenteredObj.
        Invoke("CenterOnObj", 0.01f);
    }
}

// Needs a non-empty sequence, since front() is the fallback: with {2, 0, 1}, a stored 7 gives 2
// and a stored 1 gives 1.
int CharacterSelection::SelectedIndex() const {
    const int stored = PlayerPrefs::GetInt("CurrentSelectedChar", 0);
    const bool shown = std::find(sequence.begin(), sequence.end(), stored) != sequence.end();
    return shown ? stored : sequence.front();
}

void CharacterSelection::CenterOnObj() {
    centerOnChildObj->CenterOn(*characters.at(static_cast<std::size_t>(SelectedIndex())));
}

void CharacterSelection::CenteredObj(GameObject* cell) {
    // Set before ReadyButtons, which reads it to decide whether the buttons take taps.
    currentSelectedObj = cell;
    ReadyButtons();
    const bool unlocked = PlayerPrefs::GetInt("Char_" + cell->name(), 0) == 1;
    selectBtn->SetActive(unlocked);
    diamondBtn->SetActive(!unlocked);
    videoAdBtn->SetActive(!unlocked);
}

// Buying and choosing act on the centred cell, so until one is reported they take no tap.
void CharacterSelection::ReadyButtons() {
    for (GameObject* button : {diamondBtn, selectBtn, videoAdBtn}) {
        UIButton& control = *button->GetComponent<UIButton>();
        if (currentSelectedObj == nullptr) {
            control.SetNotInteractable("no character is centred yet");
        } else {
            control.SetInteractable();
        }
    }
}

// Needs a centred cell whose name starts with a number: "3" gives 3, while a name without digits
// makes stoi throw.
int CharacterSelection::CentredIndex() const {
    return std::stoi(currentSelectedObj->name());
}

void CharacterSelection::DiamondBtnClick() {
    // Exactly 100 diamonds is enough and leaves 0; 99 is refused and nothing changes.
    if (DiamondBalance::Get() < kPrice) {
        Debug::Log("not enough diamond");
        return;
    }
    DiamondBalance::Add(-kPrice);
    PlayerPrefs::SetInt("Char_" + currentSelectedObj->name(), 1);
    SelectBtnClick();
    UpdateDiamondLabel();
    GameHUD::instance->UpdateDiamondLabel();
}

// Does not look at ownership itself: it relies on CenteredObj showing its button only for an
// unlocked cell, or on a caller that has just stored the unlock.
void CharacterSelection::SelectBtnClick() {
    PlayerPrefs::SetInt("CurrentSelectedChar", CentredIndex());
    EnableScreen(false);
    Player_Handler::instance->AssignCharacter();
}

void CharacterSelection::VideoBtnClick() {
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        services->ShowRewardedVideoAd(Custom_Ostra::RewardedVideoAdPurpose::Character);
    }
}

void CharacterSelection::VideoSuccess(Custom_Ostra::RewardedVideoAdResult result,
                                      Custom_Ostra::RewardedVideoAdPurpose purpose) {
    // Results for other purposes arrive through the same event and are dropped here. The unlock
    // goes to the cell centred when the result arrives.
    if (result != Custom_Ostra::RewardedVideoAdResult::Success ||
        purpose != Custom_Ostra::RewardedVideoAdPurpose::Character ||
        currentSelectedObj == nullptr) {
        return;
    }
    PlayerPrefs::SetInt("Char_" + currentSelectedObj->name(), 1);
    SelectBtnClick();
}

void CharacterSelection::BackBtnClick() {
    EnableScreen(false);
}

void CharacterSelection::UpdateDiamondLabel() {
    DiamondLable->SetText(std::to_string(DiamondBalance::Get()));
}
