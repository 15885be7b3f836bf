#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

// The messages of one language, read from the text of a gettext .po file: for each English
// message the text the player reads. Entries marked fuzzy and empty translations count as
// missing; a message the catalogue lacks reads as its English and is remembered, so a test
// can tell which texts a language has not got. Placeholders are %d and %s (the same to us:
// the next argument as given) and %% for a percent sign; a translation must carry the same
// placeholders in the same order as its English.
class Catalogue {
public:
    // Names the line of the file and what is wrong there.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // UTF-8 text in the plain .po form: comments and flags, msgctxt-free single messages
    // (no plurals), strings in double quotes with \n \t \" \\ escapes, continued on the
    // lines after. Its header names the language and a UTF-8 charset.
    static Catalogue ReadPo(std::string_view text);

    // The header's "Language"; empty for a catalogue of no file.
    const std::string& language() const { return language_; }
    const std::map<std::string, std::string, std::less<>>& messages() const { return messages_; }
    // English messages asked for that the catalogue has no translation of.
    const std::set<std::string, std::less<>>& missing() const { return missing_; }

    // The translation, %% read as a percent sign.
    std::string Text(std::string_view id) const;
    // The translation with its placeholders replaced by the arguments in order; a
    // placeholder without an argument is left out.
    std::string Format(std::string_view id, std::initializer_list<std::string_view> args) const;

private:
    std::string language_;
    std::map<std::string, std::string, std::less<>> messages_;
    mutable std::set<std::string, std::less<>> missing_;
};
