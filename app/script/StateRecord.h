#pragma once

#include "platform/log/Trace.h"

class Scene;

// The fields of a "state" trace record: the level, the ball's counters and position, the
// steering node's x and the screen that is up ("none" when no screen is). A field whose
// owner is not in the scene is null.
Trace::Fields StateRecord(const Scene& scene);
