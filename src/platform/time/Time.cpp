/*
 * Forwards each query to the current engine's clock and stores no time of its own.
 */
#include "platform/time/Time.h"

#include "platform/engine/Engine.h"

double Time::time() {
    return Engine::Current().clock().time();
}
float Time::deltaTime() {
    return Engine::Current().clock().deltaTime();
}
std::uint64_t Time::frameCount() {
    return Engine::Current().clock().frameCount();
}
