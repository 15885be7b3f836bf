/*
 * Gives the program what the browser page offers: its address, language, clock, clipboard,
 * downloads, vibration and sound. Each method of WebPage is a thin C++ side to a JavaScript
 * function above it, or to Emscripten's clock. Text going to JavaScript is read from the program's
 * memory during the call; text coming back is allocated there and passes through Taken, which
 * copies and frees it.
 */
#include "platform/backend/web/WebPage.h"

#include <cstdlib>
#include <emscripten.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {
// JavaScript strings come back in memory the caller frees.
struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using JsText = std::unique_ptr<char, FreeText>;

// Takes over the text, which must not be used afterwards; null gives an empty string.
std::string Taken(char* text) {
    JsText owned(text);
    return owned ? std::string(owned.get()) : std::string();
}
} // namespace

EM_JS(char*, skipstone_query_value, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    return value == null ? 0 : allocateUTF8(value);
});

// Prefers the first of the user's languages and may give an empty text when the browser names
// none.
EM_JS(char*, skipstone_language, (), {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    return allocateUTF8(tag);
});

// Only a definite false means offline; a browser that does not say counts as online.
EM_JS(int, skipstone_online, (), { return navigator.onLine == false ? 0 : 1; });

// Year, month, day, hour, minute, second, millisecond, as numbers, so no 32-bit time_t
// stands between the browser's clock and the game.
EM_JS(void, skipstone_local_time, (int* fields), {
    const now = new Date();
    const parts = [
        now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(), now.getMinutes(),
        now.getSeconds(), now.getMilliseconds()
    ];
    for (let i = 0; i < parts.length; ++i) {
        // HEAP32 is indexed in four-byte steps, so a byte address of 1024 becomes index 256.
        HEAP32[(fields >> 2) + i] = parts[i];
    }
});

// With "noopener" the new page gets no reference back to this one.
EM_JS(void, skipstone_open_in_new_tab, (const char* address),
      { window.open(UTF8ToString(address), "_blank", "noopener,noreferrer"); });

EM_JS(void, skipstone_copy_text, (const char* text), {
    const copied = UTF8ToString(text);
    if (!navigator.clipboard) {
        // Browsers leave navigator.clipboard out on pages not served securely. Here, as when the
        // write is refused later, the console is told and the caller is not.
        console.warn("skipstone: this page may not use the clipboard");
        return;
    }
    navigator.clipboard.writeText(copied).catch(
        function(error) { console.warn("skipstone: cannot copy to the clipboard: " + error); });
});

// The slice copies the bytes out of the program's memory, so the caller may free them on return.
// The click merely starts the download, so the blob's address is kept for ten more seconds before
// it is given up.
EM_JS(void, skipstone_download, (const char* name, const unsigned char* bytes, int size), {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)]);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(
        function() { URL.revokeObjectURL(link.href); }, 10000);
});

// The first game controller that can rumble, as the window's is, else the phone's motor.
EM_JS(void, skipstone_vibrate, (int milliseconds), {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    const pad = pads.find(function(p) { return p && p.vibrationActuator; });
    if (pad) {
        // Both motors run at full strength; the duration is in milliseconds.
        pad.vibrationActuator.playEffect(
            "dual-rumble", {duration : milliseconds, strongMagnitude : 1.0, weakMagnitude : 1.0});
    } else if (navigator.vibrate) {
        navigator.vibrate(milliseconds);
    }
});

EM_JS(void, skipstone_allow_sound, (), {
    if (typeof AL != "undefined" && AL.contexts) {
        // AL is Emscripten's OpenAL, which may not be in the program, hence the check above.
        // Browsers hold its audio contexts suspended until the user acts, so this is of use from
        // within an input event.
        for (const id in AL.contexts) {
            const context = AL.contexts[id];
            if (context && context.audioCtx && context.audioCtx.state == "suspended") {
                context.audioCtx.resume();
            }
        }
    }
});

EM_JS(void, skipstone_show_message, (const char* text), {
    const place = document.getElementById("message");
    if (place) {
        // Set as text, so any markup in the message is shown as written. A page without a
        // "message" element shows nothing.
        place.textContent = UTF8ToString(text);
        place.hidden = false;
    }
});

// Tells a missing name from an empty value: for "?a=" the name "a" gives an empty string, while
// "b" gives none.
std::optional<std::string> WebPage::QueryValue(const std::string& name) {
    char* value = skipstone_query_value(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return Taken(value);
}

std::string WebPage::Language() {
    return Taken(skipstone_language());
}

bool WebPage::Online() {
    return skipstone_online() != 0;
}

DateTime WebPage::LocalTime() {
    int fields[7] = {};
    skipstone_local_time(fields);
    // The order has to match the list in skipstone_local_time, where the month already counts from
    // 1.
    return DateTime{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

double WebPage::Now() {
    // Emscripten counts in milliseconds; the result is in seconds.
    return emscripten_get_now() / 1000.0;
}

void WebPage::OpenInNewTab(const std::string& address) {
    skipstone_open_in_new_tab(address.c_str());
}

void WebPage::CopyText(const std::string& text) {
    skipstone_copy_text(text.c_str());
}

// False means the file could not be opened; what the browser does with the download is not
// reported.
bool WebPage::Download(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    skipstone_download(file.filename().c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

void WebPage::Vibrate(int milliseconds) {
    skipstone_vibrate(milliseconds);
}

void WebPage::AllowSound() {
    skipstone_allow_sound();
}

void WebPage::ShowMessage(const std::string& text) {
    skipstone_show_message(text.c_str());
}
