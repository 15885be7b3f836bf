/*
 * Derives the canvas size from the screen's pixel size and uses it to convert pixel positions and
 * movements.
 */
#include "platform/ui/UICanvas.h"

#include "platform/input/Screen.h"

#include <algorithm>

glm::vec2 UICanvas::SizeFor(int pixelWidth, int pixelHeight) {
    float w = static_cast<float>(std::max(pixelWidth, 1));
    float h = static_cast<float>(std::max(pixelHeight, 1));
    // Compares the aspects by cross-multiplying: 1080 × 2400 gives 1728000 against 1382400, so the
    // canvas is 720 × 1600, while 1920 × 1080 takes the other return.
    if (h * kWidth >= w * kHeight) {
        return {kWidth, kWidth * h / w};
    }
    return {kHeight * w / h, kHeight};
}

float UICanvas::width() {
    return SizeFor(Screen::width(), Screen::height()).x;
}

float UICanvas::height() {
    return SizeFor(Screen::width(), Screen::height()).y;
}

glm::vec2 UICanvas::ScreenToCanvas(glm::vec2 pixel) {
    glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Subtracting one half puts zero at the screen centre.
    return (pixel / screen - 0.5f) * SizeFor(Screen::width(), Screen::height());
}

float UICanvas::unitsPerPixel() {
    return width() / static_cast<float>(std::max(Screen::width(), 1));
}
