/*
 * Answers a query for the supported version range by building the record in a local buffer, then
 * copying out only as many bytes as the caller declared.
 */
#include "filter/filter_info.h"

#include <array>

#include "hostformat/bytes.h"
#include "hostformat/document_block.h"
#include "platform/platform.h"

namespace orv::filterinfo {

void fill(void* info) {
  if (info == nullptr || !platform::canRead(info, 4)) return;
  std::uint32_t size = ByteView(info, 4).u32(kInfoSize);
  // The clamped size is also what the caller reads back: a declared 100 returns as 56.
  if (size >= kMaxSize) size = kMaxSize;
  if (size < 4 || !platform::canWrite(info, size)) return;

  std::array<std::uint8_t, kMaxSize> record{};
  const MutableByteView fields(record.data(), record.size());
  fields.putU32(kInfoSize, size);
  fields.putU32(kOldestVersion, document::kOldestVersion);
  fields.putU32(kNewestVersion, document::kNewestVersion);
  fields.putU32(kInfoFlags, kFlagsValue);
  fields.putU16(kInfoFormatCode, kFormatCodeValue);
  // A declared 10 cuts the record inside the newest version, after two of its bytes.
  MutableByteView(info, size).copyFrom(0, record.data(), size);
}

}  // namespace orv::filterinfo
