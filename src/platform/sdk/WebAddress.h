#pragma once

#include <cstddef>
#include <string>

// An address the game may hand to the desktop to open, or why not. Only web addresses and
// the store's own scheme pass, so nothing opened can be a local file or read as an option;
// the store scheme becomes the store's web page, which a desktop can show.
struct WebAddress {
    static constexpr std::size_t kLongest = 2048;

    // The address to open; empty when refused.
    std::string address;
    // Why it was refused, for a log line; empty when it passed.
    std::string refusal;

    static WebAddress ForDesktop(const std::string& url);
};
