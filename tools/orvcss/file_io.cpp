/*
 * Reads and writes whole files through C streams that the host opens, with "-" handled apart so
 * that the standard streams stay open. errno is cleared before each operation, so that a failure
 * does not report a reason left from an earlier call. refuseOutputOntoInput has to run before an
 * output is opened, since "wb" empties an existing file.
 */
#include "orvcss/file_io.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include "orvcss/tool_error.h"

namespace orvtool {
namespace {

// Drops the result of fclose, which is enough after reading or while an exception unwinds;
// writeFile closes by hand to see it.
struct StreamCloser {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

std::vector<std::uint8_t> readStream(std::FILE* stream, const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, stream);
    bytes.insert(bytes.end(), chunk, chunk + got);
    // A short count means the end or an error, which ferror tells apart below. A file of exactly
    // 65536 bytes takes a second read that gets 0.
    if (got < sizeof chunk) break;
  }
  if (std::ferror(stream)) throwSystemError(path, "read", errno);
  return bytes;
}

}  // namespace

bool isStandardStream(const std::filesystem::path& path) { return path == "-"; }

std::vector<std::uint8_t> readFile(Host& host, const std::filesystem::path& path) {
  errno = 0;
  if (isStandardStream(path)) return readStream(stdin, path);
  Stream stream(host.openStream(path, "rb"));
  if (!stream) throwSystemError(path, "read", errno);
  return readStream(stream.get(), path);
}

void writeFile(Host& host, const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  if (isStandardStream(path)) {
    writeStandardOutput(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return;
  }
  errno = 0;
  Stream stream(host.openStream(path, "wb"));
  if (!stream) throwSystemError(path, "write", errno);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size()) throwSystemError(path, "write", errno);
  // Buffered bytes may reach the system only at fclose, so a full disk can show first here.
  // release keeps the closer from closing the stream a second time.
  if (std::fclose(stream.release()) != 0) throwSystemError(path, "write", errno);
}

void writeFile(Host& host, const std::filesystem::path& path, std::string_view text) {
  writeFile(host, path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void writeStandardOutput(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    throw ToolError("standard output: cannot write: " + std::generic_category().message(errno));
  }
}

void refuseOutputOntoInput(const std::filesystem::path& output, std::initializer_list<std::filesystem::path> inputs) {
  if (isStandardStream(output)) return;
  for (const std::filesystem::path& input : inputs) {
    std::error_code error;
    // Given an error code, equivalent returns false instead of throwing, so an output that does
    // not exist yet passes.
    if (isStandardStream(input) || !std::filesystem::equivalent(output, input, error)) continue;
    throw UsageError("-o " + displayPath(output) + " is the input " + displayPath(input) +
                     ": the output would destroy it");
  }
}

}  // namespace orvtool
