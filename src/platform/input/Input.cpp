/*
 * Forwards game code's touch and key queries to the running engine; with none running, each throws
 * std::logic_error rather than reporting no input.
 */
#include "platform/input/Input.h"

#include "platform/engine/Engine.h"

int Input::touchCount() {
    return Engine::Current().input().touchCount();
}
Touch Input::GetTouch(int index) {
    return Engine::Current().input().GetTouch(index);
}
bool Input::GetKey(Key key) {
    return Engine::Current().keys().IsHeld(key);
}
bool Input::GetKeyDown(Key key) {
    return Engine::Current().keys().WasPressed(key);
}
const std::vector<Key>& Input::KeysPressed() {
    return Engine::Current().keys().pressed();
}
