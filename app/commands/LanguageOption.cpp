/*
 * Takes the --lang option from the words and checks its code against the languages in
 * content.json.
 */
#include "commands/LanguageOption.h"

#include "commands/UsageError.h"
#include "content/ContentReader.h"
#include "content/GameLanguages.h"
#include "platform/log/PrintableText.h"

std::optional<std::string> TakeLanguage(ArgList& args, const std::filesystem::path& assetDir) {
    auto code = args.TakeValue("--lang");
    if (!code) {
        return std::nullopt;
    }
    // The content is read just when the option is given, so without it a broken content.json goes
    // unnoticed here.
    const GameLanguages languages(ContentReader::Load(assetDir / "content.json"));
    if (!languages.Has(*code)) {
        throw UsageError("--lang must be one of " + languages.Listed() + ", not '" +
                         PrintableText(*code) + "'");
    }
    return code;
}
