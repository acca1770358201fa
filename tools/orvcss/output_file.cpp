/*
 * Opens one of three outputs: standard output, an existing target that is no regular file, or a
 * new temporary beside the target. Writes gather in a buffer, and commit() must come last: it
 * flushes, closes and moves the temporary into place. Without it the destructor deletes the
 * temporary and buffered bytes are lost.
 */
#include "orvcss/output_file.h"

#include <atomic>
#include <cerrno>
#include <random>
#include <system_error>

#include "orvcss/file_io.h"
#include "orvcss/tool_error.h"

namespace orvtool {
namespace {

namespace fs = std::filesystem;

// Names of temporaries are tried in turn from a random start, so that several outputs of
// one folder, in one process or several, do not wait on each other.
std::atomic<unsigned> nextTemporary{std::random_device{}()};

}  // namespace

OutputFile::OutputFile(Host& host, const fs::path& target) : host_(&host), target_(target) {
  if (isStandardStream(target)) {
    stream_ = stdout;
    return;
  }
  if (!host.isRegularOrNew(target)) {
    errno = 0;
    stream_ = host.openStream(target, "wb");
    if (!stream_) fail("write", errno);
    ownsStream_ = true;
    return;
  }
  std::error_code error;
  finalPath_ = target;
  // Replacing the link's own path would turn the link into a plain file, so the file it leads to
  // is replaced.
  if (fs::is_symlink(fs::symlink_status(target, error))) {
    finalPath_ = fs::canonical(target, error);
    if (error) fail("write", error.value());
  }
  const fs::path folder = finalPath_.parent_path();
  const fs::path name = finalPath_.filename();
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts && !stream_; ++attempt) {
    const fs::path candidate =
        folder / fs::path(".").concat(name.native()).concat("." + std::to_string(nextTemporary.fetch_add(1)) + ".tmp");
    // A name already taken (EEXIST) leads to the next number, up to 100 times; any other error
    // ends the search.
    errno = 0;
    stream_ = host.createNewFile(candidate);
    if (stream_) {
      temporary_ = candidate;
      removedOnInterrupt_.emplace(temporary_);
    } else if (errno != EEXIST) {
      fail("write", errno);
    }
  }
  if (!stream_) fail("write", EEXIST);
  ownsStream_ = true;
}

OutputFile::~OutputFile() {
  if (ownsStream_ && stream_) std::fclose(stream_);
  if (!temporary_.empty()) {
    std::error_code ignored;
    fs::remove(temporary_, ignored);
  }
}

void OutputFile::write(std::string_view bytes) {
  constexpr std::size_t kBufferBytes = 1 << 20;
  // At 1,000,000 bytes held, 50,000 more would pass 1,048,576: the buffer is flushed first, to
  // keep the order, and the new bytes go straight to the stream.
  if (buffer_.size() + bytes.size() < kBufferBytes) {
    buffer_ += bytes;
    return;
  }
  flush();
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) fail("write", errno);
}

void OutputFile::flush() {
  errno = 0;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size()) fail("write", errno);
  buffer_.clear();
}

void OutputFile::write(std::span<const std::uint8_t> bytes) {
  write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void OutputFile::commit() {
  flush();
  errno = 0;
  if (!ownsStream_) {
    if (std::fflush(stream_) != 0) fail("write", errno);
    return;
  }
  const int closed = std::fclose(stream_);
  // Cleared before the result is checked, so that the destructor does not close the stream twice.
  stream_ = nullptr;
  if (closed != 0) fail("write", errno);
  if (temporary_.empty()) return;
  host_->replaceFile(temporary_, finalPath_);
  // Only after the replacement: if that throws, the destructor still finds the temporary and
  // removes it.
  temporary_.clear();
  removedOnInterrupt_.reset();
}

void OutputFile::fail(const std::string& action, int error) const {
  if (isStandardStream(target_))
    throw ToolError("standard output: cannot " + action + ": " + std::generic_category().message(error));
  throwSystemError(target_, action, error);
}

}  // namespace orvtool
