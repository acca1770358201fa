#include "filter/export_context.h"

#include <cstring>
#include <limits>

#include "export/export_driver.h"
#include "hostformat/filter_error.h"

namespace orv {
namespace {

// What callerData must offer to be kept; the filter reads nothing from it.
constexpr std::size_t kCallerDataBytes = 514;
// The size of a handle that outputBlock must be able to receive.
constexpr std::size_t kHandleBytes = 8;
// Memory output holds the text followed by one zero byte.
constexpr std::uint32_t kTerminatorBytes = 1;

}  // namespace

ExportContext::ExportContext(void* documentBlock, void* outputFile, void** outputBlock, void* callerData,
                             std::uint32_t* bytesWritten)
    : documentBlock_(documentBlock),
      outputFile_(outputFile),
      outputBlock_(outputBlock),
      callerData_(callerData),
      bytesWritten_(bytesWritten),
      pixelsPerInch_(platform::screenPixelsPerInchX()) {}

ExportContext::~ExportContext() {
  document_.reset();
  // The block is locked only across a copy that cannot fail, so it is never locked here.
  if (outputHandle_ != nullptr) platform::globalFree(outputHandle_);
}

void ExportContext::convert() {
  openChannels();
  exporter::exportStyles(document_->styleRecords(), pixelsPerInch_, sheet_, textBuffer_);
  textBuffer_.flush();
  deliver();
}

void ExportContext::openChannels() {
  // The document comes first, so that a bad document never cuts the file.
  document_.emplace(documentBlock_);
  if (callerData_ != nullptr && !platform::canRead(callerData_, kCallerDataBytes)) callerData_ = nullptr;
  openDestination();
}

void ExportContext::openDestination() {
  if (memoryOutput()) {
    if (outputBlock_ != nullptr && !platform::canWrite(outputBlock_, kHandleBytes)) outputBlock_ = nullptr;
    if (outputBlock_ == nullptr) raise(FilterError::OutputFailed);
    outputHandle_ = platform::globalAlloc(kTerminatorBytes);
    if (outputHandle_ == nullptr) raise(FilterError::NoMemory);
  } else if (!platform::setEndOfFile(outputFile_)) {
    raise(FilterError::OutputFailed);
  }
}

void ExportContext::deliverPiece(const std::uint8_t* bytes, std::uint32_t count) {
  // The count handed to the host is 32-bit: text beyond that cannot be reported.
  // untestable: 4 GB of CSS text, beyond any test
  if (count > std::numeric_limits<std::uint32_t>::max() - kTerminatorBytes - totalBytes_) {
    // untestable: 4 GB of CSS text, beyond any test
    raise(memoryOutput() ? FilterError::NoMemory : FilterError::OutputFailed);
  }
  if (memoryOutput()) {
    const std::size_t size = std::size_t{totalBytes_} + count + kTerminatorBytes;
    // The block may move: keep the new handle. On failure the old one stays ours to free.
    const platform::MemHandle resized = platform::globalReAlloc(outputHandle_, size);
    if (resized == nullptr) raise(FilterError::NoMemory);
    outputHandle_ = resized;
    void* const base = platform::globalLock(outputHandle_);
    if (base == nullptr) raise(FilterError::NoMemory);
    MutableByteView(base, size).copyFrom(totalBytes_, bytes, count);
    platform::globalUnlock(outputHandle_);
  } else {
    std::uint32_t written = 0;
    if (!platform::writeFile(outputFile_, bytes, count, &written) || written != count) {
      raise(FilterError::OutputFailed);
    }
  }
  totalBytes_ += count;
}

void ExportContext::deliver() {
  if (memoryOutput()) {
    std::memcpy(outputBlock_, &outputHandle_, sizeof outputHandle_);
    outputHandle_ = nullptr;  // the host's from now on
  }
  if (bytesWritten_ != nullptr && platform::canWrite(bytesWritten_, sizeof *bytesWritten_)) {
    std::memcpy(bytesWritten_, &totalBytes_, sizeof totalBytes_);
  }
}

}  // namespace orv
