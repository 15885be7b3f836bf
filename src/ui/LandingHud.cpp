/*
 * Passes the ball's events on to the HUD. Start subscribes to landings at three separate steps,
 * and to falls and step changes; the handlers keep no state and reach the HUD through
 * GameHUD::instance when an event arrives.
 */
#include "ui/LandingHud.h"

#include "core/Player_Handler.h"
#include "ui/GameHUD.h"

void LandingHud::Start() {
    Player_Handler* ball = Player_Handler::instance;
    if (ball == nullptr) {
        return;
    }
    const EventSink<const Landing&> landings = ball->OnLanding();
    // Kept in listening_ so that the subscriptions live as long as this component.
    listening_.push_back(landings.Subscribe(LandingStep::Combo, &LandingHud::Combo));
    listening_.push_back(landings.Subscribe(LandingStep::Score, &LandingHud::Score));
    listening_.push_back(landings.Subscribe(LandingStep::ComboOff, &LandingHud::ComboOff));
    listening_.push_back(ball->OnFall().Subscribe(
        [](int combo) { GameHUD::instance->UpdateComboLevel(combo, false); }));
    listening_.push_back(
        ball->OnStepChanged().Subscribe([] { GameHUD::instance->UpdateProgressionBar(); }));
}

// A perfect landing shows the new combo; a normal one lets the label fade.
void LandingHud::Combo(const Landing& landing) {
    if (landing.scored) {
        GameHUD::instance->UpdateComboLevel(landing.perfect ? landing.factor : 1, landing.perfect);
    }
}

void LandingHud::Score(const Landing& landing) {
    if (landing.factor > 0) {
        GameHUD::instance->UpdateScore(landing.score);
    }
}

// UpdateComboLevel ignores the number when hiding, so the choice between factor and combo does not
// show.
void LandingHud::ComboOff(const Landing& landing) {
    if (landing.tile == Tile::End || landing.outcome == LandingOutcome::Lost) {
        GameHUD::instance->UpdateComboLevel(landing.scored ? landing.factor : landing.combo, false);
    }
}
