/*
 * Round-trips samples through WavFile::Encode and Decode, then feeds Decode altered copies of an
 * encoded file. The altered bytes rely on the layout Encode writes: 36 bytes of RIFF header and
 * format chunk, then the data chunk. Rejections are matched on part of the error text, so
 * rewording a message can fail a row.
 */
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

namespace {
TEST(WavFileTest, EncodedClipDecodesToTheSameSamples) {
    std::vector<std::int16_t> samples = {0, 1200, -32768, 32767, -5, 7};
    auto clip = WavFile::Decode("tone", WavFile::Encode(samples, 22050, 2));

    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->samples(), samples);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    // Length counts sample frames, not values: six values in two channels are three frames.
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050);
}

TEST(WavFileTest, ChunksBeforeTheDataAreSkipped) {
    std::vector<std::uint8_t> bytes = WavFile::Encode({10, 20, 30}, 8000, 1);
    // A "LIST" chunk of odd length (padded) between the format and the data.
    std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is 12 bytes of RIFF header plus a 24-byte format chunk, so the new chunk lands
    // just before "data".
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());

    EXPECT_EQ(WavFile::Decode("x", bytes)->samples(), (std::vector<std::int16_t>{10, 20, 30}));
}

TEST(WavFileTest, BadFilesAreRejectedWithTheReason) {
    std::vector<std::uint8_t> good = WavFile::Encode({1, 2}, 8000, 1);
    auto withByte = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = good;
        b[at] = value;
        return b;
    };
    // Offsets 20, 22 and 34 hold the format code, channel count and bits per sample. The truncated
    // row drops one of two samples while the data chunk still declares both.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF WAVE"},
        {"not riff", withByte(0, 'X'), "not a RIFF WAVE"},
        {"compressed", withByte(20, 2), "not PCM"},
        {"8-bit", withByte(34, 8), "16-bit"},
        {"six channels", withByte(22, 6), "16-bit mono or stereo"},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 2), "past the end"},
        {"no data", std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
    };
    for (const auto& c : cases) {
        try {
            WavFile::Decode("x", c.bytes);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const WavFile::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}
} // namespace
