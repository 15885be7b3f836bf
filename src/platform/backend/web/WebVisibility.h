#pragma once

#include <emscripten/html5.h>
#include <functional>

// The page being hidden (another tab, a closed lid, a phone's home screen) and shown again.
class WebVisibility {
public:
    using Handler = std::function<void(bool hidden)>;

    explicit WebVisibility(Handler handler);
    WebVisibility(const WebVisibility&) = delete;
    WebVisibility& operator=(const WebVisibility&) = delete;
    ~WebVisibility();

private:
    static EM_BOOL OnChange(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

    Handler handler_;
};
