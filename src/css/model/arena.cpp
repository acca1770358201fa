#include "css/model/arena.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace orv::css {
namespace {

// Each chunk is an eighth of what the arena holds so far, within these bounds: a small sheet
// takes little room, a large one few allocations, and the unused end of the last chunk stays a
// small part of the whole.
constexpr std::size_t kLeastChunkBytes = 16 * 1024;
constexpr std::size_t kMostChunkBytes = 1024 * 1024;
constexpr std::size_t kHeaderBytes = alignof(std::max_align_t);

}  // namespace

Arena::~Arena() {
  while (last_ != nullptr) {
    Chunk* previous = last_->previous;
    ::operator delete(static_cast<void*>(last_));
    last_ = previous;
  }
}

void Arena::addChunk(std::size_t bytes) {
  if (bytes > std::numeric_limits<std::size_t>::max() - kHeaderBytes - kMostChunkBytes) throw std::bad_alloc();
  const std::size_t chunkBytes = std::clamp(heldBytes_ / 8, kLeastChunkBytes, kMostChunkBytes);
  // A request larger than a chunk gets a chunk of its own size.
  const std::size_t room = std::max(bytes, chunkBytes - kHeaderBytes);
  heldBytes_ += kHeaderBytes + room;
  auto* memory = static_cast<std::byte*>(::operator new(kHeaderBytes + room));
  last_ = new (memory) Chunk{last_};
  next_ = memory + kHeaderBytes;
  end_ = next_ + room;
}

}  // namespace orv::css
