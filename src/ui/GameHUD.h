#pragma once

#include "platform/event/Event.h"
#include "platform/event/EventSink.h"
#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <string>

class ColorThemeManager;
class GameObject;
class SoundSelector;
class TweenAlpha;
class TweenScale;
class UILabel;
class UISprite;

// The HUD between and during runs, and the settings panel. It owns the player's toggles
// and does the first start's set-up of the saved progress.
class GameHUD : public Cloneable<GameHUD> {
public:
    using ChangeDarkModeActiom = Event<>;

    static GameHUD* instance;

    GameHUD();

    // Raised once the day or night look is applied; listeners read "DayMode" themselves.
    EventSink<> OnDarkModeChanged() { return OnDarkModeChanged_.sink(); }

    // Set up by the scene: the theme manager whose changes recolour the HUD, for the HUD's
    // first enabling, which comes before the manager has started and registered.
    ColorThemeManager* themes = nullptr;

    UILabel* BestScoreLabel = nullptr;
    UILabel* ScoreLabel = nullptr;
    UISprite* progressionBar = nullptr;
    UISprite* ProgressBG = nullptr;
    UILabel* leftLevelNoLabel = nullptr;
    UILabel* rightLevelNoLabel = nullptr;
    UILabel* comboLabel = nullptr;
    UISprite* leftCircleSprite = nullptr;
    UISprite* rightCircleSprite = nullptr;
    UISprite* soundCrossSprite = nullptr;
    UISprite* hapticCrossSprite = nullptr;
    UISprite* colourBlindCrossSprite = nullptr;
    // Found on comboLabel at start-up.
    TweenScale* comboLabelTweenScale = nullptr;
    TweenAlpha* comboLabelTweenAlpha = nullptr;
    TweenScale* soundBtnTweenScale = nullptr;
    TweenScale* hapticBtnTweenScale = nullptr;
    TweenScale* darkModeTweenScale = nullptr;
    TweenScale* colourBlindTweenScale = nullptr;
    TweenScale* privacyPolicyTweenScale = nullptr;
    UISprite* darkModeSprite = nullptr;
    UILabel* DiamondLable = nullptr;
    GameObject* PlayBtnObj = nullptr;
    // Active while the stored diamonds reach 100.
    GameObject* notifObj = nullptr;
    GameObject* GDPRBtnObj = nullptr;
    // Hidden by Start and not shown again by this class.
    GameObject* LeaderboardBtnObj = nullptr;
    // The sound panel: the stored clip index and volume percent of each selectable sound.
    UILabel* pitchTypeLable = nullptr;
    UILabel* splashTypeLable = nullptr;
    UILabel* perfectTypeLable = nullptr;
    UILabel* pitchVolLable = nullptr;
    UILabel* splashVolLable = nullptr;
    UILabel* perfectVolLable = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowBestScore();
    void HideBestScore();
    void UpdateScore(int score);
    // comboNumber is used only when isEnable is true; false starts the fade.
    void UpdateComboLevel(int comboNumber, bool isEnable);
    void UpdateProgressionBar();
    void UpdateDiamondLabel();
    void UpdateBestScore();
    void SetNotifObj();
    void SetThemeColors();

    void SoundBtn();
    void HapticBtn();
    void DarkModeBtn();
    // Stripes on the tiles of the spike role ("ColourBlindPattern"), for players who cannot
    // tell the theme's two colours apart; the tiles' tags carry the role, so the stripes
    // follow it past a tank.
    void ColourBlindBtn();
    void SettingsBtn();
    void CharacterBtn();
    void GDPR();
    void ComboLabelTweenAlphaOver();
    void CheckForDailyGift();

    void ChangePitchClip();
    void ChangeSplashClip();
    void ChangePerfectClip();
    void IncreasePitchVolume();
    void DecreasePitchVolume();
    void IncreaseSplashVolume();
    void DecreaseSplashVolume();
    void IncreasePerfectVolume();
    void DecreasePerfectVolume();
    // type is the storage key itself, such as "PitchVolume".
    void UpdateBtnVolume(int factor, const std::string& type);
    void SetBtnsForSounds();

    void SetSoundBtn();
    void SetHapticBtn();
    void SetDarkBtn();
    void SetColourBlindBtn();
    void ActivateSettingsBtn(bool open);
    void Custom_Ostra_IsShowGDPRButton(bool show);

private:
    // Makes its writes only while the stored "FirstTime" is 0.
    void FirstStart();
    // Steps the clip index stored under key, given count clips, then calls setter on the shared
    // SoundSelector.
    void ChangeClip(const char* key, std::size_t count, void (SoundSelector::*setter)());

    ChangeDarkModeActiom OnDarkModeChanged_;
    Subscription themeChanged_;
    Subscription showGDPRButton_;
};
