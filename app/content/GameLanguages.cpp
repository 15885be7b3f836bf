/*
 * Checks the content's list of language codes on construction and answers lookups by searching it
 * in order. The constructor leaves a list that is not empty and begins with "en", which is what
 * lets Choose fall back on the first entry untested. Load is separate from the list: it reads the
 * .po file of whatever code it is given and reports failures as a ContentError naming the file.
 */
#include "content/GameLanguages.h"

#include "content/ContentError.h"
#include "platform/lang/LocaleLanguage.h"

#include <algorithm>
#include <fstream>
#include <sstream>

GameLanguages::GameLanguages(const ContentReader& content)
    : codes_(content.Strings("languages", 1)) {
    for (const std::string& code : codes_) {
        // A code passes only if LanguageOfLocale gives it back unchanged. The count includes the
        // code itself, so only a second copy brings it above 1.
        if (code.empty() || LanguageOfLocale(code) != code ||
            std::count(codes_.begin(), codes_.end(), code) > 1) {
            content.Fail("languages", "distinct language codes of two or three lower-case letters");
        }
    }
    if (codes_.front() != "en") {
        content.Fail("languages", "a list that starts with \"en\", the language of the messages");
    }
}

bool GameLanguages::Has(std::string_view code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

std::string GameLanguages::Listed() const {
    std::string listed;
    for (const std::string& code : codes_) {
        listed += (listed.empty() ? "" : ", ") + code;
    }
    return listed;
}

const std::string& GameLanguages::Choose(std::string_view code) const {
    const auto found = std::find(codes_.begin(), codes_.end(), code);
    // Both results refer into codes_, so the reference is good only as long as this object.
    return found != codes_.end() ? *found : codes_.front();
}

Catalogue GameLanguages::Load(const std::filesystem::path& assetDir, const std::string& code) {
    const std::filesystem::path file = assetDir / "lang" / (code + ".po");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(file.string() + ": the messages cannot be read");
    }
    // Read as it comes, never more than one piece past the limit: a catalogue is a few
    // kilobytes, and every start reads one.
    std::string text;
    char piece[16384];
    // A file of exactly 1048576 bytes fills 64 pieces and is still read on, so that a 65th piece
    // can show it is too large. The last, short piece fails the stream, but gcount is positive and
    // its bytes are kept.
    while (text.size() <= kLargestCatalogue &&
           in.read(piece, static_cast<std::streamsize>(sizeof piece)).gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    // Only bad() tells an error here, since reaching the end of the file sets the fail bit as
    // well.
    if (in.bad()) {
        throw ContentError(file.string() + ": the messages cannot be read");
    }
    if (text.size() > kLargestCatalogue) {
        // Shifting by 20 turns bytes into MiB: 1048576 becomes 1.
        throw ContentError(file.string() + ": larger than " +
                           std::to_string(kLargestCatalogue >> 20) + " MiB");
    }
    try {
        Catalogue catalogue = Catalogue::ReadPo(text);
        if (catalogue.language() != code) {
            throw ContentError(file.string() + ": the messages of \"" + catalogue.language() +
                               "\", not of \"" + code + "\"");
        }
        return catalogue;
    } catch (const Catalogue::Error& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
}
