#pragma once

#include "platform/sdk/DateTime.h"

// The device's local date and time now; the window game's clock starts from it.
DateTime SystemLocalTime();
