#pragma once

#include <string>
#include <string_view>

// A tag's text, kept once for the whole program: tags are few and fixed, so a tag made once
// sets and compares by address alone.
class Tag {
public:
    // "Untagged", which every object starts with.
    Tag();
    explicit Tag(std::string_view text);

    const std::string& text() const { return *text_; }
    friend bool operator==(Tag a, Tag b) { return a.text_ == b.text_; }

private:
    const std::string* text_;
};
