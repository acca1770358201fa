#include "filter/import_context.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string_view>

#include "css/reader/parse_stylesheet.h"
#include "hostformat/bytes.h"
#include "hostformat/filter_error.h"
#include "hostformat/record_block.h"
#include "import/import_styles.h"
#include "import/wide_text.h"

namespace orv {
namespace {

// UTF-16 names are copied into records as they lie in memory, and the host's records are
// little-endian.
static_assert(std::endian::native == std::endian::little);

constexpr std::size_t kOutputHandleBytes = 8;
constexpr std::size_t kMaxNameBytes = 0xFFFF;  // nameLength is a 16-bit field

constexpr std::uint16_t kByteOrderMark = 0xFEFF;
constexpr std::uint16_t kSwappedByteOrderMark = 0xFFFE;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Readability is checked page by page, as far as the scan gets.
constexpr std::uintptr_t kPageSize = 4096;

// The 16-bit units before the terminating zero unit, or 0 when memory becomes unreadable
// before it. Reads through memcpy, so the text need not be aligned.
std::size_t wideUnitsBeforeZero(const unsigned char* text) {
  std::uintptr_t readableEnd = reinterpret_cast<std::uintptr_t>(text);
  for (std::size_t units = 0;; ++units) {
    const unsigned char* unit = text + 2 * units;
    const auto address = reinterpret_cast<std::uintptr_t>(unit);
    if (address + 2 > readableEnd) {
      // Protection has page granularity: the pages this unit touches are readable whole.
      const std::uintptr_t pageEnd = ((address + 1) / kPageSize + 1) * kPageSize;
      if (!platform::canRead(unit, pageEnd - address)) return 0;
      readableEnd = pageEnd;
    }
    std::uint16_t value;
    std::memcpy(&value, unit, 2);
    if (value == 0) return units;
  }
}

// Holds the record block locked while it is written.
class BlockLock {
 public:
  explicit BlockLock(platform::MemHandle handle) : handle_(handle), base_(platform::globalLock(handle)) {
    if (base_ == nullptr) raise(FilterError::NoMemory);
  }
  ~BlockLock() { platform::globalUnlock(handle_); }
  BlockLock(const BlockLock&) = delete;
  BlockLock& operator=(const BlockLock&) = delete;

  MutableByteView bytes() const { return MutableByteView(base_, platform::globalSize(handle_)); }

 private:
  platform::MemHandle handle_;
  void* base_;
};

}  // namespace

// Arguments 1, 2, 5 and 6 are the host's and mean nothing to the filter.
ImportContext::ImportContext(void*, void*, const void* cssText, void** outputBlock, void*, void*)
    : callerText_(cssText), outputBlock_(outputBlock) {}

ImportContext::~ImportContext() {
  if (outputHandle_ != nullptr) platform::globalFree(outputHandle_);
}

void ImportContext::convert() {
  decodeText();
  stylesheet_ = std::make_unique<css::Stylesheet>();
  if (css::ParseStyleSheet(cssText_, *stylesheet_) != 0 || stylesheet_->isEmpty()) raise(FilterError::Failed);
  oneToOneUnits_ = import::oneToOneUnits();
  import::importStyles(*stylesheet_, *this);
  handOver();
}

void ImportContext::decodeText() {
  if (!platform::canRead(outputBlock_, kOutputHandleBytes) || !platform::canWrite(outputBlock_, kOutputHandleBytes))
    raise(FilterError::Failed);
  const auto* bytes = static_cast<const unsigned char*>(callerText_);
  if (bytes == nullptr || !platform::canRead(bytes, 1) || bytes[0] == 0) raise(FilterError::BadInput);
  std::uint16_t firstUnit = 0;
  if (platform::canRead(bytes, 2)) std::memcpy(&firstUnit, bytes, 2);
  if (firstUnit == kByteOrderMark || firstUnit == kSwappedByteOrderMark) {
    decodeWideText(firstUnit == kSwappedByteOrderMark);
  } else {
    const auto* text = static_cast<const char*>(callerText_);
    if (!platform::canReadString(text)) raise(FilterError::BadInput);
    // Sheets saved as UTF-8 often begin with its byte-order mark, which is no part of the text.
    if (std::string_view(text).starts_with(kUtf8ByteOrderMark)) text += kUtf8ByteOrderMark.size();
    if (*text == '\0') raise(FilterError::BadInput);
    cssText_ = text;
  }
  outBuffer_ = std::make_unique<std::uint8_t[]>(kInitialCapacity);
  outCapacity_ = kInitialCapacity;
}

void ImportContext::decodeWideText(bool swapped) {
  const auto* bytes = static_cast<const unsigned char*>(callerText_);
  const std::size_t units = wideUnitsBeforeZero(bytes);  // the mark included
  if (units == 0 || units > static_cast<std::size_t>(std::numeric_limits<int>::max())) raise(FilterError::BadInput);
  const int n = static_cast<int>(units);

  // The text is converted in place when it is in the machine's order and aligned;
  // otherwise from a copy, with the bytes of every unit exchanged for the swapped mark.
  std::u16string copy;
  const char16_t* text = reinterpret_cast<const char16_t*>(bytes);
  if (swapped || reinterpret_cast<std::uintptr_t>(bytes) % alignof(char16_t) != 0) {
    copy.resize(units + 1);
    std::memcpy(copy.data(), bytes, 2 * (units + 1));
    if (swapped)
      for (char16_t& unit : copy) unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
    text = copy.data();
  }
  // n units follow the mark: the text and its zero unit. They must fit into n bytes.
  decodedText_ = std::make_unique<char[]>(units);
  if (platform::wideToAnsi(text + 1, n, decodedText_.get(), n) == 0) raise(FilterError::BadInput);
  cssText_ = decodedText_.get();
}

bool ImportContext::setStyleName(const std::string& name) {
  if (oneToOneUnits_) {
    styleNameWide_.resize(name.size());
    std::transform(name.begin(), name.end(), styleNameWide_.begin(),
                   [&](char byte) { return (*oneToOneUnits_)[static_cast<unsigned char>(byte)]; });
  } else {
    import::ansiToUtf16(name, styleNameWide_);
  }
  styleNameWide_.push_back(u'\0');
  if (!oneToOneUnits_) styleNameHash_ = StartedNames::hashOf(styleNameWide_);
  return 2 * styleNameWide_.size() <= kMaxNameBytes;
}

bool ImportContext::isDuplicateName() {
  return !oneToOneUnits_ && startedNames_.contains(styleNameWide_, styleNameHash_);
}

void ImportContext::beginRecord() {
  ++recordCount_;
  if (!oneToOneUnits_) startedNames_.insert(styleNameWide_, styleNameHash_);
  recordStart_ = outUsed_;
  recordBytes_ = 0;
  const auto nameBytes = static_cast<std::uint16_t>(2 * styleNameWide_.size());
  recordHeader_ = record::Header();
  recordHeader_.setU32(record::kTextColor, record::kAutomaticTextColor);
  recordHeader_.setU32(record::kBackColor, record::kNoBackColor);
  recordHeader_.setU16(record::kNameLength, nameBytes);
  appendBytes(recordHeader_.data(), record::kHeaderSize);
  appendBytes(styleNameWide_.data(), nameBytes);
}

void ImportContext::appendBytes(const void* bytes, std::size_t count) {
  if (count > std::numeric_limits<std::uint32_t>::max() - outUsed_) raise(FilterError::Failed);
  if (outUsed_ + count > outCapacity_) {
    if (recordStart_ != 0) flushRecords(false);
    if (outUsed_ + count > outCapacity_) {
      const auto capacity = static_cast<std::uint32_t>(outUsed_ + count);
      auto grown = std::make_unique<std::uint8_t[]>(capacity);
      std::memcpy(grown.get(), outBuffer_.get(), outUsed_);
      outBuffer_ = std::move(grown);
      outCapacity_ = capacity;
    }
  }
  // Counted before the copy, so that the header placed first already carries its own size.
  recordHeader_.setU32(record::kRecordSize, recordHeader_.u32(record::kRecordSize) + static_cast<std::uint32_t>(count));
  MutableByteView(outBuffer_.get(), outCapacity_).copyFrom(outUsed_, bytes, count);
  recordBytes_ += static_cast<std::uint32_t>(count);
  outUsed_ += static_cast<std::uint32_t>(count);
}

void ImportContext::endRecord() {
  MutableByteView(outBuffer_.get(), outCapacity_).copyFrom(recordStart_, recordHeader_.data(), record::kHeaderSize);
}

void ImportContext::flushRecords(bool all) {
  const std::uint32_t length = all ? outUsed_ : outUsed_ - recordBytes_;
  if (length == 0) return;
  // A block beyond 4 GB cannot be described by its 32-bit header.
  if (length > std::numeric_limits<std::uint32_t>::max() - blockSize_) raise(FilterError::NoMemory);
  const std::uint32_t size = blockSize_ + length;
  const platform::MemHandle resized =
      outputHandle_ != nullptr ? platform::globalReAlloc(outputHandle_, size) : platform::globalAlloc(size);
  if (resized == nullptr) raise(FilterError::NoMemory);
  outputHandle_ = resized;
  {
    const BlockLock lock(outputHandle_);
    lock.bytes().copyFrom(blockSize_, outBuffer_.get(), length);
  }
  blockSize_ = size;
  const MutableByteView buffer(outBuffer_.get(), outCapacity_);
  if (all)
    recordBytes_ = 0;
  else
    buffer.copyFrom(0, buffer.data() + recordStart_, recordBytes_);
  outUsed_ = recordBytes_;
  recordStart_ = 0;
}

void ImportContext::handOver() {
  if (recordCount_ != 0) {
    flushRecords(true);
  } else {
    outputHandle_ = platform::globalAlloc(recordblock::kHeaderSize);
    if (outputHandle_ == nullptr) raise(FilterError::NoMemory);
  }
  {
    const BlockLock lock(outputHandle_);
    const MutableByteView block = lock.bytes();
    block.putU32(recordblock::kBlockSize, blockSize_);
    block.putU32(recordblock::kHeaderSizeField, recordblock::kHeaderSize);
    block.putU32(recordblock::kRecordCount, recordCount_);
  }
  std::memcpy(outputBlock_, &outputHandle_, sizeof outputHandle_);
  outputHandle_ = nullptr;
}

}  // namespace orv
