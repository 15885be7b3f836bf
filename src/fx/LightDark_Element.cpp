/*
 * Listens for look changes only while enabled, and on each one reads the mode afresh from the
 * stored preferences, since the event carries no value.
 */
#include "fx/LightDark_Element.h"

#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Widget.h"
#include "ui/GameHUD.h"

namespace {
const Color kGrey = Color::FromBytes(83, 83, 83);
} // namespace

void LightDark_Element::Awake() {
    ownWidget = gameObject().GetComponent<Widget>();
}

void LightDark_Element::OnEnable() {
    if (ownWidget == nullptr) {
        ownWidget = gameObject().GetComponent<Widget>();
    }
    // The registered HUD wins over the scene's reference; with neither, the element stays
    // unsubscribed until it is next enabled.
    GameHUD* owner = GameHUD::instance != nullptr ? GameHUD::instance : hud;
    if (owner != nullptr) {
        darkModeChanged_ = owner->OnDarkModeChanged().Subscribe([this] { ChangeColor(); });
    }
}

void LightDark_Element::OnDisable() {
    darkModeChanged_.Reset();
}

void LightDark_Element::ChangeColor() {
    // A preference never stored counts as day.
    const bool day = PlayerPrefs::GetInt("DayMode", 1) == 1;
    ownWidget->SetColor(day == isBG ? kGrey : Color::White());
}
