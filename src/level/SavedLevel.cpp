/*
 * Reads the saved level number: none gives 1, -3 gives 1.
 */
#include "level/SavedLevel.h"

#include "platform/storage/PlayerPrefs.h"

#include <algorithm>

int SavedLevel::Current() {
    return std::max(1, PlayerPrefs::GetInt(kKey, 1));
}
