/*
 * Picks a command's options out of its word list, each found word being erased as it is taken, and
 * turns their text into checked numbers and sizes. Callers take the options they know in turn and
 * finish with ExpectEmpty, which refuses what remains. Bad input ends in a UsageError that quotes
 * the offending option or text.
 */
#include "commands/ArgList.h"

#include "commands/UsageError.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::optional<std::string> ArgList::TakeValue(const std::string& name) {
    auto it = std::find(words_.begin(), words_.end(), name);
    if (it == words_.end()) {
        return std::nullopt;
    }
    // The word after the name is taken whatever it looks like, even another option; only the end
    // of the list counts as missing.
    if (std::next(it) == words_.end()) {
        throw UsageError(name + " needs a value");
    }
    std::string value = *std::next(it);
    // Only the first occurrence goes, so a repeated option stays behind for ExpectEmpty to refuse.
    words_.erase(it, std::next(it, 2));
    return value;
}

std::optional<std::filesystem::path> ArgList::TakeDirectory(const std::string& name) {
    auto value = TakeValue(name);
    if (value && value->empty()) {
        throw UsageError(name + " needs a directory name, not an empty one");
    }
    return value;
}

bool ArgList::TakeFlag(const std::string& name) {
    auto it = std::find(words_.begin(), words_.end(), name);
    if (it == words_.end()) {
        return false;
    }
    words_.erase(it);
    return true;
}

// Takes the first word not starting with "--". Options with values must be taken before this, or
// in "--dt 0.02" the 0.02 would pass for a positional.
std::optional<std::string> ArgList::TakePositional() {
    auto it = std::find_if(words_.begin(), words_.end(),
                           [](const std::string& w) { return w.rfind("--", 0) != 0; });
    if (it == words_.end()) {
        return std::nullopt;
    }
    std::string value = *it;
    words_.erase(it);
    return value;
}

void ArgList::ExpectEmpty() const {
    if (!words_.empty()) {
        throw UsageError("unexpected argument: " + words_.front());
    }
}

int ArgList::ParseInt(const std::string& text, const std::string& what, long long min,
                      long long max) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must reach the end of the text: "12x" stops at the x and is refused, as are empty
    // text and overflow.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError(what + " must be a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not '" + text + "'");
    }
    return static_cast<int>(value);
}

double ArgList::ParseNumber(const std::string& text, const std::string& what, double min,
                            double max) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "nan", which would slip past both range comparisons, so finiteness is
    // tested separately.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < min || value > max) {
        throw UsageError(what + " must be a number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not '" + text + "'");
    }
    return value;
}

std::pair<int, int> ArgList::ParseSize(const std::string& text, const std::string& what) {
    // Splits at the first x: "640x480" gives 640 and 480, while "640x480x2" fails because "480x2"
    // is no whole number.
    std::size_t x = text.find('x');
    if (x == std::string::npos) {
        throw UsageError(what + " must look like WIDTHxHEIGHT, not '" + text + "'");
    }
    return {ParseInt(text.substr(0, x), what + " width", 1, 16384),
            ParseInt(text.substr(x + 1), what + " height", 1, 16384)};
}

bool ArgList::SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ecA;
    std::error_code ecB;
    // weakly_canonical also resolves names whose file does not exist yet, as with outputs still to
    // be written. If either name cannot be resolved, the answer is false.
    const std::filesystem::path realA = std::filesystem::weakly_canonical(a, ecA);
    const std::filesystem::path realB = std::filesystem::weakly_canonical(b, ecB);
    return !ecA && !ecB && realA == realB;
}
