#pragma once

#include "platform/event/Subscription.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "services/Custom_Ostra.h"

#include <vector>

class GameObject;
class UICenterOnChild;
class UILabel;

// The character screen: browse the carousel, buy a character for 100 diamonds or unlock
// it by a video, and choose the one the ball wears.
class CharacterSelection : public Cloneable<CharacterSelection> {
public:
    static constexpr int kPrice = 100;

    static CharacterSelection* instance;

    // Claims `instance` when empty: the screen is built hidden and has no start-up before it
    // is first shown. A copy never claims it.
    CharacterSelection();
    CharacterSelection(const CharacterSelection& other) = default;
    ~CharacterSelection() override;

    // Cell i is named with the decimal i and shows character i.
    std::vector<GameObject*> characters;
    // The display order; only the cells listed are shown.
    std::vector<int> sequence;
    Color defaultColor = Color::White();
    UICenterOnChild* centerOnChildObj = nullptr;
    GameObject* diamondBtn = nullptr;
    GameObject* selectBtn = nullptr;
    GameObject* videoAdBtn = nullptr;
    GameObject* UIRoot3D = nullptr;
    UILabel* DiamondLable = nullptr;

    // Listens to the carousel and the video results only while shown.
    void OnEnable() override;
    void OnDisable() override;

    void EnableScreen(bool isEnable);
    void DiamondBtnClick();
    void SelectBtnClick();
    void VideoBtnClick();
    void BackBtnClick();
    void CenteredObj(GameObject* cell);
    void VideoSuccess(Custom_Ostra::RewardedVideoAdResult result,
                      Custom_Ostra::RewardedVideoAdPurpose purpose);

    void CenterOnObj();
    void SetUpCharacters();
    void UpdateDiamondLabel();

    // The character stored as in use, or the first for a value naming no cell.
    int SelectedIndex() const;

private:
    // The centred cell's name read as its character index.
    int CentredIndex() const;
    void ReadyButtons();

    GameObject* currentSelectedObj = nullptr;
    Subscription videoComplete_;
};
