#include "FuzzSupport.h"
#include "platform/lang/Catalogue.h"

#include <cstdint>
#include <string>
#include <string_view>

// Any text is either a catalogue or refused with a Catalogue::Error naming a line; every
// message of a catalogue formats with any number of arguments.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Catalogue catalogue = Catalogue::ReadPo(text);
        Require(!catalogue.language().empty(), "a catalogue names its language");
        for (const auto& [id, translation] : catalogue.messages()) {
            Require(!id.empty() && !translation.empty(), "a message and its text are not empty");
            catalogue.Format(id, {});
            catalogue.Format(id, {"1", "two", "3"});
        }
        Require(catalogue.missing().empty(), "every message read is the catalogue's");
    } catch (const Catalogue::Error& e) {
        Require(std::string_view(e.what()).substr(0, 5) == "line ", "a refusal names its line");
    }
    return 0;
}
