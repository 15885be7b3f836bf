#pragma once

#include "platform/sdk/DateTime.h"

// The device's local date and time now, to the millisecond: the window game's clock.
DateTime SystemLocalTime();
