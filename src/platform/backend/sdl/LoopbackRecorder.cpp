/*
 * Pulls sound from the loopback device and streams it into a partial file beside the target. The
 * constructor checks the destination and writes a header for zero frames, each Advance appends the
 * samples that have come due, and Finish writes the header again with the final count and renames
 * the file into place. frames_ links these steps, being both the position in the sound and the
 * source of the header's data size. Finish comes last, because it closes the stream.
 */
#include "platform/backend/sdl/LoopbackRecorder.h"

#include "platform/audio/WavFile.h"
#include "platform/backend/sdl/OpenAlAudioDevice.h"
#include "platform/log/PrintableText.h"
#include "platform/storage/RegularFile.h"

#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace {
constexpr int kChannels = 2;
constexpr std::int64_t kFrameBytes = kChannels * 2;
// The sizes in a WAV header are 32 bits: a little over six hours at this rate.
constexpr std::int64_t kMostFrames =
    (std::numeric_limits<std::uint32_t>::max() - WavFile::kHeaderSize) / kFrameBytes;
} // namespace

LoopbackRecorder::LoopbackRecorder(OpenAlAudioDevice& device, std::filesystem::path file)
    : device_(device), file_(std::move(file)) {
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Fail("cannot be written: there is no folder '" + PrintableText(folder.string()) + "'");
    }
    if (std::filesystem::is_directory(file_, ec)) {
        Fail("is a directory");
    }
    // Made by the careful open first, so the stream never writes through a link or a pipe.
    RegularFile::Write(Partial(), "", 0644);
    out_.open(Partial(), std::ios::binary | std::ios::trunc);
    WriteHeader();
}

LoopbackRecorder::~LoopbackRecorder() {
    if (!finished_) {
        out_.close();
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove(Partial(), ec);
    }
}

std::filesystem::path LoopbackRecorder::Partial() const {
    return file_.string() + ".partial";
}

void LoopbackRecorder::Fail(const std::string& problem) const {
    throw RegularFile::Error("'" + PrintableText(file_.string()) + "' " + problem);
}

void LoopbackRecorder::WriteHeader() {
    const std::vector<std::uint8_t> header =
        WavFile::Header(static_cast<std::uint32_t>(frames_ * kFrameBytes), kSampleRate, kChannels);
    out_.write(reinterpret_cast<const char*>(header.data()),
               static_cast<std::streamsize>(header.size()));
}

void LoopbackRecorder::Advance(double seconds) {
    seconds_ += seconds;
    // Measured against the running total, so rounding never adds up. Three steps of 0.00001 s
    // reach 0.48, 0.96 and 1.44 frames, which round to 0, 1 and 1, so only the second step renders
    // a frame.
    const std::int64_t due = std::llround(seconds_ * kSampleRate) - frames_;
    if (due <= 0) {
        return;
    }
    // Checked before rendering, so frames_ * kFrameBytes still fits the 32-bit cast in
    // WriteHeader.
    if (frames_ + due > kMostFrames) {
        Fail("cannot hold more than " + std::to_string(kMostFrames / kSampleRate) +
             " seconds of sound");
    }
    const std::vector<std::int16_t> mix = device_.Render(static_cast<int>(due));
    out_.write(reinterpret_cast<const char*>(mix.data()),
               static_cast<std::streamsize>(mix.size() * sizeof(std::int16_t)));
    frames_ += due;
    if (!out_) {
        Fail("cannot be written");
    }
}

void LoopbackRecorder::Finish() {
    // Back to the start, where the new header replaces the zero-frame one and the samples after it
    // stay.
    out_.seekp(0);
    WriteHeader();
    // Closing flushes what is still buffered, so the check below also catches a late write error
    // before the rename.
    out_.close();
    if (!out_) {
        Fail("cannot be written");
    }
    std::error_code ec;
    std::filesystem::rename(Partial(), file_, ec);
    if (ec) {
        Fail("cannot be written: " + ec.message());
    }
    finished_ = true;
}
