#pragma once
// Orv_Export as a host calls it, to memory or to a file, and the documents the export tests
// hand it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/host_api.h"
#include "support/record_builder.h"

namespace orvtest {

using Bytes = std::vector<std::uint8_t>;

// A fault the POSIX host layer is to inject once the document block exists, just before the
// call; cleared again after it.
struct FaultPlan {
  Fault kind;
  unsigned long nth;
  bool persistent = false;
};

constexpr unsigned kCountUnset = 0xDEADBEEF;

struct MemoryExport {
  unsigned short code = 0xFFFF;
  bool delivered = false;
  Bytes block;  // every byte of the delivered block
  unsigned bytesWritten = kCountUnset;
  // The block without its final zero byte, which must be there.
  std::string text() const;
};

struct FileExport {
  unsigned short code = 0xFFFF;
  std::string content;  // the whole file afterwards
  unsigned bytesWritten = kCountUnset;
};

// Both check what every export must keep: the host's block unchanged, the cursor restored,
// no block left behind.
MemoryExport exportToMemory(const Bytes& document, std::optional<FaultPlan> fault = std::nullopt);
// The file holds `initial` and is positioned at `position` when the call begins.
FileExport exportToFile(const Bytes& document, const std::string& initial = "", std::size_t position = 0,
                        std::optional<FaultPlan> fault = std::nullopt);

Bytes documentOf(const std::vector<Bytes>& records);

// A first style for a table: a character style without attributes, which makes no rule.
Bytes firstStyle();
// A character style whose only declaration is font-style: italic.
RecordBuilder emphasisStyle(std::u16string_view name = u"Emphasis");
// A paragraph style without a list, every other field 0.
RecordBuilder paragraphStyle(std::u16string_view name);

// The exported rules, each cut into its lines without their line breaks: the selector line
// ("name {"), the declaration lines (with their tab) and the closing brace.
std::vector<std::vector<std::string>> rulesOf(const std::string& text);

}  // namespace orvtest
