#pragma once

#include "content/ContentReader.h"
#include "platform/lang/Catalogue.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The languages the game is written in: content.json's "languages", each with its message
// catalogue lang/LANG.po beside the content. The first is English, which every other
// translates and which stands in for a language the game does not have.
class GameLanguages {
public:
    static constexpr std::size_t kLargestCatalogue = 1 << 20;

    // A ContentError when the list is not lower-case language codes, or does not start
    // with "en".
    explicit GameLanguages(const ContentReader& content);

    const std::vector<std::string>& codes() const { return codes_; }
    bool Has(std::string_view code) const;
    // The codes as a usage text lists them: "en, de, fr, es".
    std::string Listed() const;
    // The language of the list that a locale's language code names, else English.
    const std::string& Choose(std::string_view code) const;

    // A ContentError naming the file, and the line where it can, when the catalogue cannot
    // be read, is larger than kLargestCatalogue, is not a .po file the game reads, or is the
    // catalogue of another language.
    static Catalogue Load(const std::filesystem::path& assetDir, const std::string& code);

private:
    std::vector<std::string> codes_;
};
