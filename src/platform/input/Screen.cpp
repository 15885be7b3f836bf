/*
 * Reads and sets the screen size held by the running engine, and throws when there is none.
 */
#include "platform/input/Screen.h"

#include "platform/engine/Engine.h"

int Screen::width() {
    return Engine::Current().screenWidth();
}
int Screen::height() {
    return Engine::Current().screenHeight();
}
void Screen::SetSize(int width, int height) {
    Engine::Current().SetScreenSize(width, height);
}
