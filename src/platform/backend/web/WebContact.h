#pragma once

#include <functional>

// What a player did on the page, as a card over the game sees it: a finger, the mouse button,
// or a key or button that continues (Space, Enter, a gamepad's A; not a key's repeat) going
// down or coming up, or anything else (a move, another key or button).
enum class WebContact { Press, Release, Other };

// Offered each contact before the game gets it; true keeps it from the game.
using WebInterceptor = std::function<bool(WebContact)>;
