#pragma once

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

// The view the renderer draws from: the object's transform, a vertical field of view in
// degrees and the colour behind everything.
class Camera : public Cloneable<Camera> {
public:
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color);

    float nearClip = 0.3f;
    float farClip = 1000.0f;

private:
    float fieldOfView_ = 60.0f;
    Color background_ = Color::Black();
};
