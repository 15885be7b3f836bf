#include "support/FifoPeer.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {
constexpr auto kRetry = std::chrono::milliseconds(2);

void WriteAll(int fd, const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const ssize_t written = write(fd, text.data() + at, text.size() - at);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        at += static_cast<std::size_t>(written);
    }
}
} // namespace

// Opening for writing without blocking fails while nobody reads, so the writer asks again until
// the run has opened its end.
FifoWriter::FifoWriter(const std::filesystem::path& pipe, std::string text)
    : thread_([this, pipe, text = std::move(text)] {
          while (!stop_) {
              const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (fd < 0) {
                  std::this_thread::sleep_for(kRetry);
                  continue;
              }
              fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
              WriteAll(fd, text);
              close(fd);
              return;
          }
      }) {}

FifoWriter::~FifoWriter() {
    stop_ = true;
    thread_.join();
}

// Opened without blocking, a pipe reports its hang-up only once a writer has come and gone; told
// to stop, the reader still takes what is waiting in the pipe.
FifoReader::FifoReader(const std::filesystem::path& pipe)
    : thread_([this, pipe] {
          const int fd = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          char buffer[4096];
          while (fd >= 0) {
              pollfd wanted{fd, POLLIN, 0};
              if (poll(&wanted, 1, 2) <= 0) {
                  if (stop_) {
                      break;
                  }
                  continue;
              }
              const ssize_t got = read(fd, buffer, sizeof buffer);
              if (got > 0) {
                  text_.append(buffer, static_cast<std::size_t>(got));
              } else if (got == 0 || errno != EAGAIN) {
                  break;
              }
          }
          if (fd >= 0) {
              close(fd);
          }
          done_ = true;
      }) {}

FifoReader::~FifoReader() {
    stop_ = true;
    thread_.join();
}

std::string FifoReader::Take() {
    stop_ = true;
    thread_.join();
    thread_ = std::thread([] {});
    return text_;
}
