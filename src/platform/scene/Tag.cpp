#include "platform/scene/Tag.h"

#include <functional>
#include <unordered_set>

namespace {
// Looks texts up without making a string of them.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// Node-based, so the address of a kept text never changes. A track is dressed tile after tile,
// mostly with the tag the tile before got, so that one is tried before the table.
const std::string* Intern(std::string_view text) {
    static std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
    static const std::string* last = nullptr;
    if (last == nullptr || *last != text) {
        auto known = texts.find(text);
        last = known != texts.end() ? &*known : &*texts.emplace(text).first;
    }
    return last;
}

const std::string* Untagged() {
    static const std::string* untagged = Intern("Untagged");
    return untagged;
}
} // namespace

Tag::Tag() : text_(Untagged()) {}

Tag::Tag(std::string_view text) : text_(Intern(text)) {}
