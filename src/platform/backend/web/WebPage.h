#pragma once

#include "platform/sdk/DateTime.h"

#include <filesystem>
#include <optional>
#include <string>

// What the game reaches of the page and its browser, which stand in for the machine's clock,
// locale, network, opener, clipboard and motor. Main thread only.
class WebPage {
public:
    // The value of NAME in the page's address (?NAME=VALUE), decoded; none when absent.
    static std::optional<std::string> QueryValue(const std::string& name);
    // The browser's first language tag as it gives it ("en-US"); empty when it gives none.
    static std::string Language();
    // What the browser knows of its network: false only when it is sure there is none.
    static bool Online();
    // The browser's local date and time, to the millisecond, in 64-bit time everywhere.
    static DateTime LocalTime();
    // Seconds on a clock that only runs forwards, at the browser's finest resolution.
    static double Now();
    // A new tab that gets no hold on this page; the address must be checked already.
    static void OpenInNewTab(const std::string& address);
    // The browser may refuse (no focus, no permission); that is a log line of its own.
    static void CopyText(const std::string& text);
    // Offers the file as a download under its own name; false when it cannot be read.
    static bool Download(const std::filesystem::path& file);
    // The first game controller that rumbles, else the device's motor; else nothing.
    static void Vibrate(int milliseconds);
    // A browser keeps sound silent until the page is touched, clicked or typed on; called
    // from inside such an event, this lets it start.
    static void AllowSound();
    // Shows a line to the player in the page's place for messages, over the game.
    static void ShowMessage(const std::string& text);
};
