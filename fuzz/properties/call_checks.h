#pragma once
// One call of Orv_Import or Orv_Export through liborvcss.so's exports, with every check that
// holds for any input: the result is a FilterError code, the cursor is restored, the caller's
// blocks are unlocked and unchanged, a failure delivers nothing, a success delivers exactly
// what the formats say, and no block is left behind. A broken check throws Violation.
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "hostblocks/record_block.h"
#include "hostformat/bytes.h"

namespace orvfuzz {

class Violation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] void fail(const std::string& what);
inline void require(bool condition, const char* what) {
  if (!condition) fail(what);
}
// The code is one of the expected ones; the message names it.
void requireCode(unsigned code, std::initializer_list<unsigned> expected, const char* call);

// The count of live blocks is process-wide, so calls that run on several threads at once
// cannot each check that they leave it as they found it. While a ConcurrentCalls object
// lives, the calls skip that check; its owner checks the count once all of them have ended.
class ConcurrentCalls {
 public:
  ConcurrentCalls();
  ~ConcurrentCalls();
  ConcurrentCalls(const ConcurrentCalls&) = delete;
  ConcurrentCalls& operator=(const ConcurrentCalls&) = delete;
};

// Makes another ANSI code page (932, double-byte, say) current while it lives, where the
// POSIX host layer has it, and the default 1252 again afterwards. Process-wide.
class AnsiCodePage {
 public:
  explicit AnsiCodePage(unsigned codePage);
  ~AnsiCodePage();
  AnsiCodePage(const AnsiCodePage&) = delete;
  AnsiCodePage& operator=(const AnsiCodePage&) = delete;
  bool active() const { return active_; }

 private:
  bool active_;
};

// Moved, never copied: the records' payloads point into the block.
struct ImportOutcome {
  ImportOutcome() = default;
  ImportOutcome(ImportOutcome&&) = default;
  ImportOutcome& operator=(ImportOutcome&&) = default;

  unsigned code = 0;
  std::vector<std::uint8_t> block;  // the delivered record block, well formed; empty on failure
  orv::recordblock::Block records;  // the block read (headers and names), once for all the checks
};
// cssText as a host hands it over: zero-terminated 8-bit text, or UTF-16 after its mark.
ImportOutcome importText(const void* cssText);
// The same through Orv_ImportModern.
ImportOutcome importModernText(const void* cssText);
// Orv_Import of cssText, with the checks of every call, must give the code and block of
// `expected` (else fails saying `what`); a block the same as one already read is not read again.
void requireSameImport(const void* cssText, const ImportOutcome& expected, const char* what);

struct LowerOutcome {
  unsigned code = 0;
  std::vector<std::uint8_t> block;  // the delivered block as the host sizes it; empty on failure
};
// Orv_LowerCss, with the checks of every call.
LowerOutcome lowerText(const void* cssText);

// Memory output delivers a block; file output writes to a file that already holds text
// before the position where the export is to begin, and stale text after it.
enum class Destination { Memory, File };

struct ExportOutcome {
  unsigned code = 0;
  // Memory output: the delivered text without its zero byte, empty on failure. File output:
  // what the file holds after the export's starting position, whatever the code.
  std::string text;
};
// Orv_Export of a document block allocated at exactly the size of `document`.
ExportOutcome exportDocument(orv::ByteView document, Destination destination = Destination::Memory);
// The file's content after the starting position before an export cuts it off there.
extern const char* const kStaleFileText;

// The records of a successful import wrapped into a document block, as a host makes one from
// what import delivered.
std::vector<std::uint8_t> documentOfRecords(const ImportOutcome& imported);

}  // namespace orvfuzz
