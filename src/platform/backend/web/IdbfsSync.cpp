/*
 * Copies a mounted folder to IndexedDB when its files have changed. Tick compares a text made from
 * the folder's files with the one from the last copy, while Now copies without comparing. Both end
 * in the same JavaScript function, which uses two flags on Module to keep copies from overlapping.
 */
#include "platform/backend/web/IdbfsSync.h"

#include <emscripten.h>
#include <system_error>

EM_JS(void, skipstone_copy_to_indexeddb, (), {
    if (Module.skipstoneCopying) {
        // Requests made during a copy share this one flag, so three of them lead to one further
        // copy.
        Module.skipstoneCopyAgain = true;
        return;
    }
    Module.skipstoneCopying = true;
    FS.syncfs(
        false, function(error) {
            // Cleared before the error is looked at, so a failed copy does not block later ones.
            Module.skipstoneCopying = false;
            if (error) {
                console.error("skipstone: the saved game could not be stored in the browser: " +
                              error);
            }
            if (Module.skipstoneCopyAgain) {
                Module.skipstoneCopyAgain = false;
                _skipstone_copy_to_indexeddb_again();
            }
        });
});

// Called from JavaScript alone, so it needs EMSCRIPTEN_KEEPALIVE to stay in the program.
extern "C" EMSCRIPTEN_KEEPALIVE void skipstone_copy_to_indexeddb_again() {
    skipstone_copy_to_indexeddb();
}

// What is there at the start counts as copied already. Signature reads folder_, which must
// therefore stay declared before copied_.
IdbfsSync::IdbfsSync(std::filesystem::path folder)
    : folder_(std::move(folder)), copied_(Signature()) {}

void IdbfsSync::Tick(double now) {
    if (now < nextCopy_) {
        return;
    }
    std::string signature = Signature();
    if (signature == copied_) {
        return;
    }
    copied_ = std::move(signature);
    // After a copy at 10.0, a change at 10.1 waits for the first Tick at 10.5 or later.
    nextCopy_ = now + kSpacing;
    skipstone_copy_to_indexeddb();
}

void IdbfsSync::Now() {
    copied_ = Signature();
    skipstone_copy_to_indexeddb();
}

// Errors go to codes and do not throw; a folder that cannot be opened gives an empty text.
std::string IdbfsSync::Signature() const {
    std::string signature;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fileError;
        const auto size = it->is_regular_file(fileError) ? it->file_size(fileError) : 0;
        const auto written =
            static_cast<long long>(it->last_write_time(fileError).time_since_epoch().count());
        signature += it->path().string() + '\n' + std::to_string(size) + ' ' +
                     std::to_string(written) + '\n';
    }
    return signature;
}
