#pragma once
// An output named by -o. A regular file, or one that does not exist yet, is written as a
// temporary file in the same folder, which replaces the target only on commit(): a command
// that fails, or is interrupted, leaves the target as it was and no temporary behind. Standard output ("-") and
// what is not a regular file (a device, a pipe) are written as they are.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvcss/host.h"
#include "orvcss/interrupt_cleanup.h"

namespace orvtool {

class OutputFile {
 public:
  OutputFile(Host& host, const std::filesystem::path& target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  void write(std::span<const std::uint8_t> bytes);
  // Whether the bytes go to a temporary file, which a file handle may also write (the
  // filter's file output cuts it where its text begins, which only a regular file allows).
  bool staged() const { return !temporary_.empty(); }
  const std::filesystem::path& temporary() const { return temporary_; }
  // Flushes and closes the output; a temporary then replaces the target.
  void commit();

 private:
  [[noreturn]] void fail(const std::string& action, int error) const;

  Host* host_;
  std::filesystem::path target_;     // as the user named it, for messages
  std::filesystem::path finalPath_;  // what the temporary replaces: the file behind a link
  std::filesystem::path temporary_;
  std::optional<RemovedOnInterrupt> removedOnInterrupt_;  // while temporary_ exists
  void flush();

  std::FILE* stream_ = nullptr;
  std::string buffer_;       // written out as it fills
  bool ownsStream_ = false;  // false for standard output
};

}  // namespace orvtool
