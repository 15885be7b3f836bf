#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The sprite names each icon set holds ("sun", "night" …), as the content lists them. A
// renderer maps a set's names to its images; the toolkit only checks names against it.
class IconSetRegistry {
public:
    // Replaces a set registered before under the same name.
    void Register(std::string set, std::vector<std::string> sprites);
    bool Knows(std::string_view set) const;
    bool Holds(std::string_view set, std::string_view sprite) const;
    // The set's names in the order given; empty for a set never registered.
    const std::vector<std::string>& Sprites(std::string_view set) const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> sets_;
};
