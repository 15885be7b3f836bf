/*
 * Turns each fuzz input into the store's database file and checks two openings of it. The scratch
 * directory outlives a single input, so it is emptied before the bytes go in. The list expected
 * after reopening is worked out before the write, then compared with what the second store reads.
 */
#include "FuzzSupport.h"
#include "platform/storage/PrefsStore.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
const ScratchDir& Dir() {
    static const ScratchDir dir;
    return dir;
}

const std::string kFile = "prefs.sqlite3";
const std::string kMoved = "prefs.sqlite3.corrupt-1";
const std::string kProbe = "fuzz.probe";

std::unique_ptr<PrefsStore> Open(std::vector<std::string>& lines) {
    return PrefsStore::Open(Dir().Path(),
                            [&lines](const std::string& line) { lines.push_back(line); });
}

// The input may already hold the probe key, so that entry is dropped before the new one is added.
// Sorting by key matters because the result is compared with All() position by position.
std::vector<PrefsStore::Entry> WithProbe(std::vector<PrefsStore::Entry> entries) {
    std::erase_if(entries, [](const PrefsStore::Entry& entry) { return entry.key == kProbe; });
    entries.push_back({kProbe, 7});
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.key < b.key; });
    return entries;
}
} // namespace

// Any bytes as the store file: it opens, or is moved aside untouched and the store starts
// with what still read back from it; a write then survives closing and opening again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Dir().Clear();
    Dir().Write(kFile, bytes);
    std::vector<std::string> lines;
    auto store = Open(lines);
    if (fs::exists(Dir().Path() / kMoved)) {
        Require(Dir().Read(kMoved) == bytes, "a file moved aside is kept as it was");
        Require(!lines.empty(), "moving a file aside is logged");
    }
    const auto expected = WithProbe(store->All());
    store->SetInt(kProbe, 7);
    store->Commit();
    Require(store->AllSaved(), "a committed write reaches the file");
    // Assigning straight over the old pointer would open the second store while the first was
    // still open.
    store.reset();
    store = Open(lines);
    Require(!fs::exists(Dir().Path() / "prefs.sqlite3.corrupt-2"), "our own file opens again");
    Require(store->All() == expected, "every value survives closing and opening again");
    return 0;
}
