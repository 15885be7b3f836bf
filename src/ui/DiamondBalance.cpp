/*
 * Reads and changes the stored diamond count, which reads as 0 until first written.
 */
#include "ui/DiamondBalance.h"

#include "platform/storage/PlayerPrefs.h"

#include <algorithm>
#include <limits>

int DiamondBalance::Get() {
    return PlayerPrefs::GetInt("Diamonds", 0);
}

void DiamondBalance::Add(std::int64_t delta) {
    // Widened before adding: 2147483647 plus 25 makes 2147483672 and is stored as 2147483647,
    // while 10 minus 100 is stored as 0.
    const std::int64_t sum = std::int64_t{Get()} + delta;
    PlayerPrefs::SetInt("Diamonds", static_cast<int>(std::clamp<std::int64_t>(
                                        sum, 0, std::numeric_limits<int>::max())));
}
