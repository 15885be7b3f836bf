/*
 * Sends ALSA's error messages to a function while an AlsaMessages object lives. The handler gets
 * no context argument, so the target is a static shared by handler, constructor and destructor
 * under one mutex. That mutex is held while the target runs, so the target must not create or
 * destroy an AlsaMessages.
 */
#include "platform/backend/sdl/AlsaMessages.h"

#include <alsa/asoundlib.h>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace {
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::function<void(const std::string&)>& Target() {
    static std::function<void(const std::string&)> target;
    return target;
}

// As ALSA's own handler words it: "ALSA lib FILE:LINE:(FUNCTION) MESSAGE[: ERROR]".
void Handle(const char* file, int line, const char* function, int err, const char* format, ...) {
    // A longer message is cut to 1023 characters.
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    std::string text = std::string("ALSA lib ") + (file != nullptr ? file : "?") + ":" +
                       std::to_string(line) + ":(" + (function != nullptr ? function : "?") + ") " +
                       message;
    if (err != 0) {
        text += std::string(": ") + snd_strerror(err);
    }
    const std::lock_guard guard(Lock());
    if (Target()) {
        Target()(text);
    }
}
} // namespace

AlsaMessages::AlsaMessages(std::function<void(const std::string&)> line) {
    const std::lock_guard guard(Lock());
    if (Target()) {
        // The first object's target stays, since a constructor that throws runs no destructor.
        throw std::logic_error("ALSA's messages already go elsewhere");
    }
    Target() = std::move(line);
    snd_lib_error_set_handler(Handle);
}

AlsaMessages::~AlsaMessages() {
    // Null restores ALSA's own handler; a call still under way then finds either the target or
    // none.
    snd_lib_error_set_handler(nullptr);
    const std::lock_guard guard(Lock());
    Target() = nullptr;
}
