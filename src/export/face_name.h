#pragma once
// The ANSI face name of a StyleRecord: up to its first zero byte, at most the whole 32-byte
// field, which a name of 32 characters fills without a terminating zero.
#include <algorithm>
#include <cstdint>

#include "hostformat/bytes.h"
#include "hostformat/style_record.h"

namespace orv::exporter {

inline ByteView faceNameText(ByteView record) {
  const ByteView field = record.slice(record::kFaceName, record::kFaceNameBytes);
  const auto* end = std::find(field.data(), field.data() + field.size(), std::uint8_t{0});
  return field.slice(0, static_cast<std::size_t>(end - field.data()));
}

}  // namespace orv::exporter
