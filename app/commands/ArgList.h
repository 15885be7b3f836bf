#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The words of one command, consumed option by option; whatever is left at the end is an
// error, so no option is silently ignored.
class ArgList {
public:
    explicit ArgList(std::vector<std::string> words) : words_(std::move(words)) {}

    // Removes "--name VALUE" and returns VALUE; a missing value is a UsageError.
    std::optional<std::string> TakeValue(const std::string& name);
    // Removes "--name DIR" and returns DIR; an empty name is a UsageError, as it would
    // quietly mean no directory at all.
    std::optional<std::filesystem::path> TakeDirectory(const std::string& name);
    bool TakeFlag(const std::string& name);
    std::optional<std::string> TakePositional();
    // Throws UsageError naming the first word nobody took.
    void ExpectEmpty() const;

    static int ParseInt(const std::string& text, const std::string& what, long long min,
                        long long max);
    static double ParseNumber(const std::string& text, const std::string& what, double min,
                              double max);
    // "WxH" with both sides positive.
    static std::pair<int, int> ParseSize(const std::string& text, const std::string& what);
    // Whether two names lead to one file, so that two outputs would cut each other short.
    static bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

private:
    std::vector<std::string> words_;
};
