#include "orvcss/file_io.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include "orvcss/tool_error.h"

namespace orvtool {
namespace {

struct StreamCloser {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

}  // namespace

std::vector<std::uint8_t> readFile(Host& host, const std::filesystem::path& path) {
  errno = 0;
  Stream stream(host.openStream(path, "rb"));
  if (!stream) throwSystemError(path, "read", errno);
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, stream.get());
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < sizeof chunk) break;
  }
  if (std::ferror(stream.get())) throwSystemError(path, "read", errno);
  return bytes;
}

void writeFile(Host& host, const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  errno = 0;
  Stream stream(host.openStream(path, "wb"));
  if (!stream) throwSystemError(path, "write", errno);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size()) throwSystemError(path, "write", errno);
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

}  // namespace orvtool
