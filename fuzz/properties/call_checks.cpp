#include "properties/call_checks.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>

#include "hostblocks/document_writer.h"
#include "hostblocks/record_block.h"
#include "orvcss/host_posix.h"

namespace orvfuzz {
namespace {

// The codes accepted whatever the input; 0 is the one treated as success below, and a code outside
// the list is a violation.
constexpr std::initializer_list<unsigned> kFilterErrors = {0, 1, 3, 5, 9, 10, 11};

std::atomic<int> concurrentCalls{0};

// What a call must leave as it found it: the process's blocks and the (per-thread) cursor.
class Surroundings {
 public:
  Surroundings() : liveBlocks_(OrvHost_LiveBlocks()), cursor_(OrvHost_GetCursor()) {}
  void requireRestored() const {
    require(OrvHost_GetCursor() == cursor_, "the cursor was not restored");
    // Another thread's blocks would change this count, so it is compared only when no
    // ConcurrentCalls object lives. The cursor belongs to the thread and is checked regardless.
    if (concurrentCalls.load() == 0) require(OrvHost_LiveBlocks() == liveBlocks_, "a global memory block was leaked");
  }

 private:
  std::size_t liveBlocks_;
  OrvHostCursor cursor_;
};

// Visits the bytes of a delivered block, which the filter must have left unlocked, in place.
template <typename Visit>
void visitDelivered(OrvHostMemory block, Visit visit) {
  require(OrvHost_GlobalUnlock(block) == 0, "a delivered block was left locked");
  const std::size_t size = OrvHost_GlobalSize(block);
  if (size == 0) {
    visit(orv::ByteView());
    return;
  }
  const void* base = OrvHost_GlobalLock(block);
  require(base != nullptr, "a delivered block cannot be locked");
  visit(orv::ByteView(static_cast<const std::uint8_t*>(base), size));
  OrvHost_GlobalUnlock(block);
}

// The whole of a delivered block.
std::vector<std::uint8_t> readDelivered(OrvHostMemory block) {
  std::vector<std::uint8_t> bytes;
  visitDelivered(block,
                 [&](orv::ByteView delivered) { bytes.assign(delivered.data(), delivered.data() + delivered.size()); });
  return bytes;
}

// One file in memory per thread, filled afresh for every export: a file made on disk for each
// call costs more than the export itself. Its size is known after a file was read whole, until
// the next export may change it.
class ScratchFile {
 public:
  static constexpr off_t kUnknownSize = -1;

  ScratchFile() : descriptor_(memfd_create("orvfuzz-export", MFD_CLOEXEC)) {}
  ~ScratchFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  int descriptor() const { return descriptor_; }
  off_t size() const { return size_; }
  void setSize(off_t size) { size_ = size; }

 private:
  int descriptor_;
  off_t size_ = kUnknownSize;
};

ScratchFile& scratchFile() {
  thread_local ScratchFile file;
  return file;
}

// A file as a host opens it for an export: text of its own before the position where the
// export begins, stale text after it.
class HostFile {
 public:
  static constexpr std::string_view kKept = "/* the host's own text */";

  HostFile() : scratch_(scratchFile()), descriptor_(scratch_.descriptor()) {
    require(descriptor_ >= 0, "no temporary file");
    static const std::string initial = std::string(kKept) + kStaleFileText;
    const auto initialSize = static_cast<off_t>(initial.size());
    // Written over the last export's text, and cut after it where that was longer (or is not
    // known): emptying the file first would free its page only for the write to take a fresh
    // one.
    require(pwrite(descriptor_, initial.data(), initial.size(), 0) == static_cast<ssize_t>(initial.size()),
            "cannot fill the file");
    const off_t before = scratch_.size();
    scratch_.setSize(ScratchFile::kUnknownSize);
    if (before == ScratchFile::kUnknownSize || before > initialSize) {
      require(ftruncate(descriptor_, initialSize) == 0, "cannot cut the file");
    }
    require(lseek(descriptor_, static_cast<off_t>(kKept.size()), SEEK_SET) >= 0, "cannot position the file");
    handle_ = OrvHost_FileFromDescriptor(descriptor_);
  }
  ~HostFile() { OrvHost_FileRelease(handle_); }
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  OrvHostFile handle() const { return handle_; }
  // What follows the host's own text, which must be intact.
  std::string written() const {
    struct stat status {};
    require(fstat(descriptor_, &status) == 0, "cannot read the file");
    std::string content(static_cast<std::size_t>(status.st_size), '\0');
    require(pread(descriptor_, content.data(), content.size(), 0) == status.st_size, "cannot read the file");
    scratch_.setSize(status.st_size);
    require(content.starts_with(kKept), "the export changed the file before its starting position");
    return content.substr(kKept.size());
  }

 private:
  ScratchFile& scratch_;
  int descriptor_;
  OrvHostFile handle_ = nullptr;
};

// The document block as a host hands it over, freed at the end; the export must leave it
// unlocked and unchanged.
class HostDocument {
 public:
  // Only a view of the caller's bytes is kept, as the reference for requireUntouched, so they must
  // outlive this object.
  explicit HostDocument(orv::ByteView document) : document_(document), block_(OrvHost_GlobalAlloc(document.size())) {
    require(block_ != nullptr, "the document block cannot be allocated");
    if (document.size() != 0) {
      std::memcpy(OrvHost_GlobalLock(block_), document.data(), document.size());
      OrvHost_GlobalUnlock(block_);
    }
  }
  ~HostDocument() { OrvHost_GlobalFree(block_); }
  HostDocument(const HostDocument&) = delete;
  HostDocument& operator=(const HostDocument&) = delete;

  OrvHostMemory handle() const { return block_; }
  void requireUntouched() const {
    visitDelivered(block_, [&](orv::ByteView after) {
      require(
          std::equal(after.data(), after.data() + after.size(), document_.data(), document_.data() + document_.size()),
          "the export changed the document block");
    });
  }

 private:
  orv::ByteView document_;
  OrvHostMemory block_;
};

void requirePlainText(const std::string& text) {
  require(text.find('\0') == std::string::npos, "the text holds a zero byte");
}

}  // namespace

void fail(const std::string& what) { throw Violation(what); }

AnsiCodePage::AnsiCodePage(unsigned codePage) : active_(OrvHost_SetAnsiCodePage(codePage) != 0) {}
// This sets 1252 rather than the page that was current before, so an inner object also ends the
// effect of an outer one.
AnsiCodePage::~AnsiCodePage() { OrvHost_SetAnsiCodePage(1252); }

// A counter rather than a flag lets several of these objects overlap: the block check resumes when
// the last one is gone.
ConcurrentCalls::ConcurrentCalls() { ++concurrentCalls; }
ConcurrentCalls::~ConcurrentCalls() { --concurrentCalls; }

void requireCode(unsigned code, std::initializer_list<unsigned> expected, const char* call) {
  if (std::find(expected.begin(), expected.end(), code) != expected.end()) return;
  fail(std::string(call) + " ended with the unexpected code " + std::to_string(code));
}

namespace {

using ImportEntry = unsigned short (*)(void*, void*, const void*, void**, void*, void*);

// Reads the delivered record block for the checks that look into it, and checks it. They look
// at the records' headers and names only.
void readRecords(ImportOutcome& outcome) {
  try {
    outcome.records = orv::recordblock::parse(orv::ByteView(outcome.block.data(), outcome.block.size()),
                                              orv::recordblock::Extent::Exact, orv::recordblock::Items::Skipped);
  } catch (const std::invalid_argument& problem) {
    fail(std::string("the record block is ill-formed: ") + problem.what());
  }
  // Names are selectors, and no selector holds a brace.
  for (const orv::recordblock::Record& record : outcome.records.records)
    require(record.name.find_first_of(u"{}") == std::u16string::npos, "a record name holds a brace");
}

// A block the same as `known`'s, which was read and checked whole, is not read again.
ImportOutcome importThrough(ImportEntry entry, const char* call, const void* cssText,
                            const ImportOutcome* known = nullptr) {
  const Surroundings surroundings;
  void* delivered = nullptr;
  ImportOutcome outcome;
  outcome.code = entry(nullptr, nullptr, cssText, &delivered, nullptr, nullptr);
  requireCode(outcome.code, kFilterErrors, call);
  if (outcome.code != 0) {
    require(delivered == nullptr, "a failed import delivered a block");
  } else {
    require(delivered != nullptr, "a successful import delivered no block");
    outcome.block = readDelivered(delivered);
    OrvHost_GlobalFree(delivered);
    if (known == nullptr || known->code != 0 || known->block != outcome.block) readRecords(outcome);
  }
  surroundings.requireRestored();
  return outcome;
}

}  // namespace

ImportOutcome importText(const void* cssText) { return importThrough(Orv_Import, "Orv_Import", cssText); }

ImportOutcome importModernText(const void* cssText) {
  return importThrough(Orv_ImportModern, "Orv_ImportModern", cssText);
}

void requireSameImport(const void* cssText, const ImportOutcome& expected, const char* what) {
  const ImportOutcome outcome = importThrough(Orv_Import, "Orv_Import", cssText, &expected);
  require(outcome.code == expected.code && outcome.block == expected.block, what);
}

LowerOutcome lowerText(const void* cssText) {
  const Surroundings surroundings;
  void* delivered = nullptr;
  LowerOutcome outcome;
  outcome.code = Orv_LowerCss(cssText, &delivered);
  requireCode(outcome.code, kFilterErrors, "Orv_LowerCss");
  if (outcome.code != 0) {
    require(delivered == nullptr, "a failed lowering delivered a block");
  } else {
    require(delivered != nullptr, "a successful lowering delivered no block");
    outcome.block = readDelivered(delivered);
    OrvHost_GlobalFree(delivered);
  }
  surroundings.requireRestored();
  return outcome;
}

const char* const kStaleFileText = "stale text that the export must cut off";

ExportOutcome exportDocument(orv::ByteView document, Destination destination) {
  const HostDocument host(document);
  const Surroundings surroundings;
  constexpr unsigned kUntouched = 0xFFFFFFFF;
  unsigned bytesWritten = kUntouched;
  ExportOutcome outcome;

  if (destination == Destination::File) {
    const HostFile file;
    // File output ignores outputBlock.
    void* const marker = &outcome;
    void* delivered = marker;
    outcome.code = Orv_Export(host.handle(), file.handle(), &delivered, nullptr, &bytesWritten);
    requireCode(outcome.code, kFilterErrors, "Orv_Export");
    require(delivered == marker, "a file export stored a handle");
    outcome.text = file.written();
    if (outcome.code == 0) {
      require(outcome.text.size() == bytesWritten, "the byte count is not the length of the text in the file");
      requirePlainText(outcome.text);
    }
  } else {
    void* delivered = nullptr;
    outcome.code = Orv_Export(host.handle(), ORVHOST_INVALID_FILE, &delivered, nullptr, &bytesWritten);
    requireCode(outcome.code, kFilterErrors, "Orv_Export");
    if (outcome.code != 0) {
      require(delivered == nullptr, "a failed export delivered a block");
    } else {
      require(delivered != nullptr, "a successful export delivered no block");
      visitDelivered(delivered, [&](orv::ByteView text) {
        require(text.size() == std::size_t{bytesWritten} + 1 && text.u8(text.size() - 1) == 0,
                "the text block is not the text and one zero byte");
        outcome.text.assign(reinterpret_cast<const char*>(text.data()), bytesWritten);
      });
      OrvHost_GlobalFree(delivered);
      requirePlainText(outcome.text);
    }
  }
  if (outcome.code != 0) require(bytesWritten == kUntouched, "a failed export stored a byte count");
  host.requireUntouched();
  surroundings.requireRestored();
  return outcome;
}

std::vector<std::uint8_t> documentOfRecords(const ImportOutcome& imported) {
  const orv::ByteView recordBlock(imported.block.data(), imported.block.size());
  std::vector<orv::ByteView> records;
  records.reserve(imported.records.records.size());
  for (const orv::recordblock::Record& record : imported.records.records) {
    records.push_back(recordBlock.slice(record.offset, record.header.u32(orv::record::kRecordSize)));
  }
  return orv::document::packDocument(records);
}

}  // namespace orvfuzz
