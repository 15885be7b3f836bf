#include "platform/ui/UICanvas.h"

#include "platform/input/Screen.h"

float UICanvas::height() {
    return kWidth * static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
}

glm::vec2 UICanvas::ScreenToCanvas(glm::vec2 pixel) {
    glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return (pixel / screen - 0.5f) * glm::vec2(kWidth, height());
}

float UICanvas::unitsPerPixel() {
    return kWidth / static_cast<float>(Screen::width());
}
