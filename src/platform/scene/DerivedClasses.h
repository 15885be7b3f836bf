#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

// Whether classes derive from one class, asked of the runtime once per class and kept, since
// asking compares the names of every class on the way; the classes met last are kept where a
// look finds them by address alone.
class DerivedClasses {
public:
    template <class T, class Base> static bool Check(const std::type_info& type, Base& object) {
        static DerivedClasses known;
        return known.Derives(type, [&object] { return dynamic_cast<T*>(&object) != nullptr; });
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        bool derives = false;
    };

    template <class Ask> bool Derives(const std::type_info& type, const Ask& ask) {
        Entry& recent = recent_[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % kRecent];
        if (recent.type != &type) {
            auto [kept, added] = all_.try_emplace(&type, false);
            if (added) {
                kept->second = ask();
            }
            recent = {&type, kept->second};
        }
        return recent.derives;
    }

    static constexpr std::size_t kRecent = 16;
    Entry recent_[kRecent];
    std::unordered_map<const std::type_info*, bool> all_;
};
