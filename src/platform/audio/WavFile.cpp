/*
 * Converts between WAV bytes and 16-bit samples. Decode walks the RIFF chunks, remembers the
 * format chunk and returns a clip at the first data chunk, skipping chunks it does not know.
 * Encode puts the samples behind the bytes made by Header, which can also be called alone when the
 * data size is known. Input that Decode cannot use ends in an Error.
 */
#include "platform/audio/WavFile.h"

#include <cstring>

namespace {
// Low byte first, as RIFF stores numbers. There is no bounds check, so the caller must ensure four
// bytes from at on.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

bool TagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

Format ReadFormat(const std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t size) {
    // The fields read below end at byte 16 of the chunk.
    if (size < 16) {
        throw WavFile::Error("format chunk too short");
    }
    // The extensible header names its real format in the first bytes of a GUID.
    std::uint16_t tag = ReadU16(b, at);
    // The GUID starts at byte 24, so two bytes of it need a size of at least 26.
    if (tag == 0xFFFE && size >= 26) {
        tag = ReadU16(b, at + 24);
    }
    if (tag != 1) {
        throw WavFile::Error("not PCM (format " + std::to_string(tag) + ")");
    }
    return {ReadU16(b, at + 2), static_cast<int>(ReadU32(b, at + 4)), ReadU16(b, at + 14)};
}
} // namespace

std::shared_ptr<const AudioClip> WavFile::Decode(std::string name,
                                                 const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) {
        throw Error("not a RIFF WAVE file");
    }
    Format format;
    std::size_t at = 12;
    // Fewer than 8 bytes cannot hold a chunk header, so such a tail ends the walk.
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = ReadU32(bytes, at + 4);
        std::size_t body = at + 8;
        // Subtracting from the file size avoids a sum that could overflow; the loop condition
        // guarantees body is not past the end.
        if (size > bytes.size() - body) {
            throw Error("chunk runs past the end of the file");
        }
        if (TagAt(bytes, at, "fmt ")) {
            format = ReadFormat(bytes, body, size);
        } else if (TagAt(bytes, at, "data")) {
            // Zero channels is the initial value, so it also shows that no format chunk has been
            // read.
            if (format.channels == 0) {
                throw Error("data before the format chunk");
            }
            // A rate too large for int comes out negative and is refused here as well.
            if (format.bits != 16 || (format.channels != 1 && format.channels != 2) ||
                format.sampleRate <= 0) {
                throw Error("needs 16-bit mono or stereo PCM, has " + std::to_string(format.bits) +
                            "-bit with " + std::to_string(format.channels) + " channels");
            }
            // Halving drops the odd last byte of an uneven size. The bytes are copied unchanged,
            // which relies on a host that stores the low byte first, as Encode does too.
            std::vector<std::int16_t> samples(size / 2);
            std::memcpy(samples.data(), bytes.data() + body, samples.size() * 2);
            return std::make_shared<const AudioClip>(std::move(name), std::move(samples),
                                                     format.sampleRate, format.channels);
        }
        // Chunks are padded to an even length: a body at 20 of size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    throw Error("no data chunk");
}

std::vector<std::uint8_t> WavFile::Header(std::uint32_t dataSize, int sampleRate, int channels) {
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    PutU32(out, 36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint16_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    PutU32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, dataSize);
    return out;
}

std::vector<std::uint8_t> WavFile::Encode(const std::vector<std::int16_t>& samples, int sampleRate,
                                          int channels) {
    // The format's size fields have 32 bits, so the samples must fit in that many bytes along with
    // the header.
    auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out = Header(dataSize, sampleRate, channels);
    out.reserve(kHeaderSize + dataSize);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(samples.data());
    out.insert(out.end(), raw, raw + dataSize);
    return out;
}
