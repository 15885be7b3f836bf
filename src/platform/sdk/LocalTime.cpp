/*
 * Asks the current engine's services for the time, so the read passes through the recorder.
 */
#include "platform/sdk/LocalTime.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/DeviceServices.h"

DateTime LocalTime::Now() {
    return Engine::Current().services().localClock().Now();
}
