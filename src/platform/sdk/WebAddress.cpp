/*
 * Checks an address in a fixed order (length, blanks, store scheme, web scheme) and returns at the
 * first check that settles it, with either the address or the refusal filled in.
 */
#include "platform/sdk/WebAddress.h"

#include "platform/log/PrintableText.h"

#include <algorithm>
#include <string_view>

namespace {
constexpr std::string_view kStoreScheme = "market://";
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/";

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of a shorter text, which then simply compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// Spaces and control bytes would let one address pass for several words or lines.
bool Blank(unsigned char byte) {
    return byte <= 0x20 || byte == 0x7f;
}
} // namespace

WebAddress WebAddress::ForDesktop(const std::string& url) {
    // Comes before the quoting below, so an overlong address is never copied into a message.
    if (url.size() > kLongest) {
        return {"", "the address is longer than " + std::to_string(kLongest) + " bytes"};
    }
    const std::string shown = "'" + PrintableText(url) + "'";
    if (std::any_of(url.begin(), url.end(), [](char c) { return Blank(c); })) {
        return {"", shown + " holds a space or a control character"};
    }
    if (StartsWith(url, kStoreScheme)) {
        return {std::string(kStorePage) + url.substr(kStoreScheme.size()), ""};
    }
    if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) {
        return {"", shown + " is not a web or store address"};
    }
    return {url, ""};
}
