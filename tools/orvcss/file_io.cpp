/*
 * Reads whole files or standard input into memory, writes whole outputs, and turns failures into
 * exceptions. Both kinds of input pass through one chunked loop, where a file's size serves only
 * to reserve memory. Output to a path is written to an OutputFile and then committed. The two
 * refuse functions throw UsageError and write nothing, so a command has to call them before it
 * opens its output.
 */
#include "orvcss/file_io.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <system_error>

#include "orvcss/output_file.h"
#include "orvcss/tool_error.h"

namespace orvtool {
namespace {

// What a reader may append without moving the bytes: the zeros that end a text.
constexpr std::size_t kReadSlack = 16;

// Closes the stream on every way out of readFile, exceptions included. The result of fclose is
// dropped because these streams are only read; standard input is never put in one.
struct StreamCloser {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

// The bytes of the stream, with room for kReadSlack bytes more where its size was expected.
std::vector<std::uint8_t> readStream(std::FILE* stream, const std::filesystem::path& path, std::size_t expected) {
  std::vector<std::uint8_t> bytes;
  // The size is a hint: a file that has grown since is still read to its end.
  bytes.reserve(expected + kReadSlack);
  std::uint8_t chunk[65536];
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, stream);
    bytes.insert(bytes.end(), chunk, chunk + got);
    // A short count means the end or an error, and ferror below tells which. A file of exactly
    // 65536 bytes takes a second turn that gets 0.
    if (got < sizeof chunk) break;
  }
  if (std::ferror(stream)) throwSystemError(path, "read", errno);
  return bytes;
}

}  // namespace

bool isStandardStream(const std::filesystem::path& path) { return path == "-"; }

std::vector<std::uint8_t> readFile(Host& host, const std::filesystem::path& path) {
  // Cleared so that a reason reported below is not left over from an earlier call.
  errno = 0;
  if (isStandardStream(path)) return readStream(stdin, path, 0);
  // Some systems open a folder as a file and fail only on reading, with a reason of their own.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) throwSystemError(path, "read", EISDIR);
  Stream stream(host.openStream(path, "rb"));
  if (!stream) throwSystemError(path, "read", errno);
  std::error_code unknown;
  const std::uintmax_t size = std::filesystem::file_size(path, unknown);
  // An unknown or huge size counts as 0, which also keeps the addition of kReadSlack from wrapping
  // around; the vector then grows as it is read.
  return readStream(stream.get(), path, unknown || size > SIZE_MAX / 2 ? 0 : static_cast<std::size_t>(size));
}

void writeFile(Host& host, const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  OutputFile output(host, path);
  output.write(bytes);
  output.commit();
}

void writeFile(Host& host, const std::filesystem::path& path, std::string_view text) {
  writeFile(host, path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void writeStandardOutput(std::string_view text) {
  errno = 0;
  // fwrite may only fill the buffer, so a full disk can show first in fflush.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    throw ToolError("standard output: cannot write: " + std::generic_category().message(errno));
  }
}

void refuseBinaryOntoTerminal(const Host& host, const std::filesystem::path& output, const std::string& what) {
  if (!isStandardStream(output) || !host.stdoutIsTerminal()) return;
  throw UsageError("-o - would write " + what + " onto the terminal: send standard output to a file or a pipe " +
                   "(orvcss ... -o - > FILE), or give -o FILE");
}

void refuseOutputOntoInput(const std::filesystem::path& output, std::initializer_list<std::filesystem::path> inputs) {
  if (isStandardStream(output)) return;
  for (const std::filesystem::path& input : inputs) {
    std::error_code error;
    // With an error code given, equivalent returns false instead of throwing, so an output that
    // does not exist yet passes.
    if (isStandardStream(input) || !std::filesystem::equivalent(output, input, error)) continue;
    throw UsageError("-o " + displayPath(output) + " is the input " + displayPath(input) +
                     ": the output would destroy it");
  }
}

}  // namespace orvtool
