/*
 * Forwards touch queries to the running engine; an index outside 0 to touchCount() - 1 throws.
 */
#include "platform/input/Input.h"

#include "platform/engine/Engine.h"

int Input::touchCount() {
    return Engine::Current().input().touchCount();
}
Touch Input::GetTouch(int index) {
    return Engine::Current().input().GetTouch(index);
}
