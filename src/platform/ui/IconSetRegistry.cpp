/*
 * Maps set names to sprite lists; Holds searches the list that Sprites returns, so an unknown set
 * simply holds nothing.
 */
#include "platform/ui/IconSetRegistry.h"

#include <algorithm>

void IconSetRegistry::Register(std::string set, std::vector<std::string> sprites) {
    sets_.insert_or_assign(std::move(set), std::move(sprites));
}

bool IconSetRegistry::Knows(std::string_view set) const {
    return sets_.find(set) != sets_.end();
}

bool IconSetRegistry::Holds(std::string_view set, std::string_view sprite) const {
    const std::vector<std::string>& sprites = Sprites(set);
    return std::find(sprites.begin(), sprites.end(), sprite) != sprites.end();
}

const std::vector<std::string>& IconSetRegistry::Sprites(std::string_view set) const {
    // Shared empty list, static so that the returned reference stays valid.
    static const std::vector<std::string> none;
    auto it = sets_.find(set);
    return it != sets_.end() ? it->second : none;
}
