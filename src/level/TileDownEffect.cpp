/*
 * Plays a tile's dip as two tweens in a row: finishing DownEffect's move starts MoveUp, so callers
 * need only DownEffect.
 */
#include "level/TileDownEffect.h"

#include "platform/engine/Engine.h"

void TileDownEffect::DownEffect() {
    TweenSystem& tweens = Engine::Current().tweens();
    const TweenId down = tweens.MoveLocal(gameObject(), {0.0f, -0.1f, 0.0f}, 1.5f, Ease::OutSine);
    tweens.OnComplete(down, [this] { MoveUp(); });
}

void TileDownEffect::MoveUp() {
    Engine::Current().tweens().MoveLocal(gameObject(), {0.0f, 0.1f, 0.0f}, 1.0f, Ease::InSine);
}
