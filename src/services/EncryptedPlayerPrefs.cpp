/*
 * Stores an integer preference in plain form and, while both secrets are set, adds a digest over
 * the value together with the index of the secret key that went into it, so a reader holding the
 * same secrets can compute the digest again.
 */
#include "services/EncryptedPlayerPrefs.h"

#include "platform/storage/PlayerPrefs.h"

#include <md5.h>
#include <utility>

namespace {
// Any fixed start will do: the index only spreads the records over the keys.
constexpr std::uint32_t kSeed = 0x5eedf00du;
} // namespace

EncryptedPlayerPrefs::EncryptedPlayerPrefs() : random_(kSeed) {}

EncryptedPlayerPrefs::EncryptedPlayerPrefs(std::string privateKey, std::vector<std::string> keys)
    : privateKey_(std::move(privateKey)), keys_(std::move(keys)), random_(kSeed) {}

void EncryptedPlayerPrefs::SetInt(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
    if (!recordOn()) {
        return;
    }
    const int index = random_.Range(0, static_cast<int>(keys_.size()));
    // With private key P, chosen key K and value 5 the digest is taken over "int_P_K_5".
    const std::string text = "int_" + privateKey_ + "_" + keys_[static_cast<std::size_t>(index)] +
                             "_" + std::to_string(value);
    PlayerPrefs::SetString(key + "_encryption_check", Md5(text));
    PlayerPrefs::SetInt(key + "_used_key", index);
}

std::string EncryptedPlayerPrefs::Md5(const std::string& text) {
    // Room for the 32 digits and the closing null that MD5Data writes.
    char hex[MD5_DIGEST_STRING_LENGTH];
    MD5Data(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), hex);
    return hex;
}
