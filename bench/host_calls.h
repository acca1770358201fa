#pragma once
// The filter's calls as a host makes them, and the comparison points, each on given bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvbench {

// One Orv_Import (or, modern, Orv_ImportModern) of a NUL-terminated text; the record block is
// freed again. Returns the block's size, or 0 when the call failed.
std::size_t importText(const std::string& text, bool modern = false);

// A document block in the host layer's global memory, freed with the object.
class HostDocument {
 public:
  explicit HostDocument(const std::vector<std::uint8_t>& bytes);
  ~HostDocument();
  HostDocument(const HostDocument&) = delete;
  HostDocument& operator=(const HostDocument&) = delete;
  void* handle() const { return handle_; }

 private:
  void* handle_;
};

// One Orv_Export to memory; the text block is freed again. Returns the number of text bytes,
// or -1 when the call failed. With `text`, the text is also copied out.
long exportDocument(const HostDocument& document, std::string* text = nullptr);

// mycss's parse of the bytes into its style sheet, with a fresh entry as every parse of a
// host would have. Returns false when mycss reports failure.
bool mycssParse(const std::string& text);
void mycssStart();
void mycssFinish();

}  // namespace orvbench
