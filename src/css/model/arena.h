#pragma once
// The storage of one style sheet: objects and texts are carved out of large chunks by bumping
// a pointer and all released at once with the arena, so reading a sheet costs a few dozen heap
// allocations however many rules it has. Only trivially destructible objects live here.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

namespace orv::css {

class Arena {
 public:
  Arena() = default;
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Room for bytes at the given alignment (a power of two, at most that of max_align_t). Inline,
  // as reading a sheet asks for room once or twice per declaration and selector.
  void* allocate(std::size_t bytes, std::size_t alignment) {
    const auto at = reinterpret_cast<std::uintptr_t>(next_);
    std::size_t padding = (alignment - at % alignment) % alignment;
    if (next_ == nullptr || padding > static_cast<std::size_t>(end_ - next_) ||
        bytes > static_cast<std::size_t>(end_ - next_) - padding) {
      addChunk(bytes);
      padding = 0;
    }
    void* room = next_ + padding;
    next_ += padding + bytes;
    return room;
  }

  // Returns the room last allocated, from `end` (which lies in it) on, to the arena: a text can
  // be written into room for its longest form and keep only what it took.
  void giveBack(void* end) { next_ = static_cast<std::byte*>(end); }

  // A copy of the text that lives as long as the arena.
  std::string_view copy(std::string_view text) {
    if (text.empty()) return {};
    auto* room = static_cast<char*>(allocate(text.size(), 1));
    std::memcpy(room, text.data(), text.size());
    return {room, text.size()};
  }

  // A copy of the items that lives as long as the arena.
  template <typename T>
  std::span<const T> copy(std::span<const T> items) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    if (items.empty()) return {};
    auto* room = static_cast<T*>(allocate(items.size_bytes(), alignof(T)));
    std::memcpy(static_cast<void*>(room), items.data(), items.size_bytes());
    return {room, items.size()};
  }

 private:
  struct Chunk {
    Chunk* previous;
  };

  // Adds a chunk with room for at least bytes after its header.
  void addChunk(std::size_t bytes);

  Chunk* last_ = nullptr;
  std::byte* next_ = nullptr;  // the free room of the last chunk runs from next_ to end_
  std::byte* end_ = nullptr;
  std::size_t heldBytes_ = 0;  // the chunks' sizes, headers included
};

}  // namespace orv::css
