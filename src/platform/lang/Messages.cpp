/*
 * Both calls ask the current engine for its catalogue each time and keep no reference to it
 * between calls.
 */
#include "platform/lang/Messages.h"

#include "platform/engine/Engine.h"

std::string Messages::Text(std::string_view id) {
    return Engine::Current().catalogue().Text(id);
}

std::string Messages::Format(std::string_view id, std::initializer_list<std::string_view> args) {
    return Engine::Current().catalogue().Format(id, args);
}
