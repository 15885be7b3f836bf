#pragma once

#include "platform/random/RandomStream.h"

#include <string>
#include <vector>

// Preferences with a tamper-evident record beside each value: an MD5 digest over the value
// and two secrets, and which of the secret keys went into it. Both secrets live on the
// player's machine, so the record only shows up casual edits of the store.
class EncryptedPlayerPrefs {
public:
    // With the record off: only plain values are stored.
    EncryptedPlayerPrefs();
    // The record is written only while both secrets are set; keys must hold an entry. The
    // chosen key comes from a generator of its own, so the shared one never moves.
    EncryptedPlayerPrefs(std::string privateKey, std::vector<std::string> keys);

    bool recordOn() const { return !privateKey_.empty() && !keys_.empty(); }

    // K holds the value; K "_encryption_check" the digest, K "_used_key" the key's index.
    void SetInt(const std::string& key, int value);
    // 32 lower-case hexadecimal digits.
    static std::string Md5(const std::string& text);

private:
    std::string privateKey_;
    std::vector<std::string> keys_;
    RandomStream random_;
};
