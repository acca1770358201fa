/*
 * Splits text that does not fit the room left and hands pending bytes to the destination.
 */
#include "export/text_buffer.h"

#include <algorithm>

namespace orv::exporter {

void TextBuffer::appendInPieces(std::string_view text) {
  while (!text.empty()) {
    // With 7990 bytes pending, 30 more go in as 10, a flush, then 20.
    if (usedBytes_ == kCapacity) flush();
    const std::size_t room = kCapacity - usedBytes_;
    const std::size_t count = std::min(room, text.size());
    std::memcpy(text_.data() + usedBytes_, text.data(), count);
    usedBytes_ += static_cast<std::uint32_t>(count);
    text.remove_prefix(count);
  }
}

void TextBuffer::endRule() {
  if (usedBytes_ >= kFlushThreshold) flush();
}

void TextBuffer::flush() {
  if (usedBytes_ == 0) return;
  destination_.deliverPiece(text_.data(), usedBytes_);
  // A delivery that throws leaves the bytes pending.
  usedBytes_ = 0;
}

}  // namespace orv::exporter
