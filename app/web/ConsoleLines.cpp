/*
 * Cuts a character stream into lines: both streambuf entry points feed Put, which gathers
 * characters in line_ until a newline makes Emit send them.
 */
#include "web/ConsoleLines.h"

#include <emscripten.h>

EM_JS(void, skipstone_console_line, (const char* line), { console.log(UTF8ToString(line)); });

ConsoleLines::~ConsoleLines() {
    if (!line_.empty()) {
        Emit();
    }
}

ConsoleLines::int_type ConsoleLines::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        Put(traits_type::to_char_type(c));
    }
    // An eof argument comes back as some other value, since returning eof would report failure to
    // the stream.
    return traits_type::not_eof(c);
}

std::streamsize ConsoleLines::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i) {
        Put(text[i]);
    }
    return count;
}

void ConsoleLines::Put(char c) {
    if (c == '\n') {
        Emit();
    } else {
        line_ += c;
    }
}

void ConsoleLines::Emit() {
    skipstone_console_line((prefix_ + line_).c_str());
    line_.clear();
}
