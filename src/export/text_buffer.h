#pragma once
// The fixed text buffer in front of an export's destination.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace orv::exporter {

// Where flushed text goes: a file or a growing memory block. Raises a FilterError on failure.
class TextDestination {
 public:
  virtual void deliverPiece(const std::uint8_t* bytes, std::uint32_t count) = 0;

 protected:
  ~TextDestination() = default;
};

class TextBuffer {
 public:
  static constexpr std::uint32_t kCapacity = 8000;
  // Pending text at the end of a rule that makes the rule's writer flush.
  static constexpr std::uint32_t kFlushThreshold = 6000;

  explicit TextBuffer(TextDestination& destination) : destination_(destination) {}
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  // A piece that does not fit in the room left fills the buffer, which is flushed whole, and
  // continues in the emptied buffer: text never passes the buffer's end, and the destination
  // receives exactly the bytes appended, in order.
  void append(std::string_view text) {
    // Most pieces fit the room left.
    if (text.size() > kCapacity - usedBytes_) return appendInPieces(text);
    if (!text.empty()) std::memcpy(text_.data() + usedBytes_, text.data(), text.size());
    usedBytes_ += static_cast<std::uint32_t>(text.size());
  }
  // Called after each complete rule: flushes once kFlushThreshold bytes are pending.
  void endRule();
  void flush();

  std::uint32_t pendingBytes() const { return usedBytes_; }

 private:
  void appendInPieces(std::string_view text);

  TextDestination& destination_;
  std::uint32_t usedBytes_ = 0;
  std::array<std::uint8_t, kCapacity> text_;
};

}  // namespace orv::exporter
