/*
 * Reads and writes integers one byte at a time, so the result depends neither on the machine's
 * byte order nor on alignment. Both views are just a pointer and a length: they own nothing, and
 * slices point into the same memory, so the buffer must outlive them all. Reads, writes and slices
 * run check first, and the signed accessors go through the unsigned ones.
 */
#pragma once
// Bounds-checked little-endian access to byte layouts. Every host format is read and
// written through these; a field outside the bytes throws std::out_of_range, which the
// conversion frame reports as a generic failure, so no offset can reach outside a buffer.
// Callers that must answer a malformed block with a specific code test contains() first.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace orv {

class ByteView {
 public:
  ByteView() = default;
  // The checks compare against this size alone, so the caller must pass the true extent of the
  // data.
  ByteView(const void* data, std::size_t size) : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

  // Testing the offset first keeps the subtraction from wrapping, and offset + length, which could
  // overflow, is never formed. With 10 bytes, offset 8 admits length 2 but not 3; offset 10 admits
  // only length 0.
  bool contains(std::size_t offset, std::size_t length) const { return offset <= size_ && length <= size_ - offset; }

  ByteView slice(std::size_t offset, std::size_t length) const {
    check(offset, length);
    // Offsets in the slice count from its own start, and its length becomes the new limit.
    return ByteView(data_ + offset, length);
  }

  std::uint8_t u8(std::size_t offset) const {
    check(offset, 1);
    return data_[offset];
  }
  std::uint16_t u16(std::size_t offset) const {
    check(offset, 2);
    return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
  }
  std::int16_t i16(std::size_t offset) const { return static_cast<std::int16_t>(u16(offset)); }
  std::uint32_t u32(std::size_t offset) const {
    check(offset, 4);
    // Each byte is widened to unsigned before the shift; as a promoted int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(data_[offset]) | (static_cast<std::uint32_t>(data_[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(data_[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(data_[offset + 3]) << 24);
  }
  std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

  void copyTo(std::size_t offset, std::size_t length, void* target) const {
    check(offset, length);
    // A default view has a null pointer, which memcpy must not be given even for zero bytes.
    if (length != 0) std::memcpy(target, data_ + offset, length);
  }

 private:
  void check(std::size_t offset, std::size_t length) const {
    if (!contains(offset, length)) throw std::out_of_range("byte field outside its buffer");
  }

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// The writing methods are const because they change the bytes pointed to, not the view itself.
class MutableByteView {
 public:
  MutableByteView() = default;
  MutableByteView(void* data, std::size_t size) : data_(static_cast<std::uint8_t*>(data)), size_(size) {}

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  ByteView view() const { return ByteView(data_, size_); }
  bool contains(std::size_t offset, std::size_t length) const { return view().contains(offset, length); }

  MutableByteView slice(std::size_t offset, std::size_t length) const {
    check(offset, length);
    return MutableByteView(data_ + offset, length);
  }

  void putU8(std::size_t offset, std::uint8_t value) const {
    check(offset, 1);
    data_[offset] = value;
  }
  void putU16(std::size_t offset, std::uint16_t value) const {
    check(offset, 2);
    data_[offset] = static_cast<std::uint8_t>(value);
    data_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  void putI16(std::size_t offset, std::int16_t value) const { putU16(offset, static_cast<std::uint16_t>(value)); }
  void putU32(std::size_t offset, std::uint32_t value) const {
    check(offset, 4);
    // Lowest byte first: 0x0A0B0C0D is stored as 0D 0C 0B 0A.
    for (int i = 0; i < 4; ++i)
      data_[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  void putI32(std::size_t offset, std::int32_t value) const { putU32(offset, static_cast<std::uint32_t>(value)); }
  void fill(std::size_t offset, std::size_t length, std::uint8_t value) const {
    check(offset, length);
    if (length != 0) std::memset(data_ + offset, value, length);
  }
  void copyFrom(std::size_t offset, const void* source, std::size_t length) const {
    check(offset, length);
    // memmove lets the source overlap the target, as when bytes are shifted within one buffer.
    if (length != 0) std::memmove(data_ + offset, source, length);
  }

 private:
  void check(std::size_t offset, std::size_t length) const {
    if (!contains(offset, length)) throw std::out_of_range("byte field outside its buffer");
  }

  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace orv
