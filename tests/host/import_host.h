#pragma once
// Orv_Import as a host calls it, and the texts the import tests hand it.
#include <cstdint>
#include <string>
#include <vector>

#include "hostblocks/record_block.h"
#include "support/host_api.h"

namespace orvtest {

struct ImportCall {
  unsigned short code = 0xFFFF;
  bool delivered = false;           // a handle was stored through outputBlock
  std::vector<std::uint8_t> block;  // its bytes, the block freed again
};

// A call that may store a block's handle through its argument: its code, and the block's bytes.
template <typename Call>
ImportCall callDelivering(Call&& call) {
  ImportCall result;
  OwnedBlock output;
  result.code = call(output.receive());
  result.delivered = output.get() != nullptr;
  if (result.delivered) result.block = readBlock(output.get());
  return result;
}

// cssText is passed as it stands: 8-bit text or UTF-16 with its byte-order mark.
ImportCall callImport(const void* cssText);
inline ImportCall callImport(const std::string& css) { return callImport(static_cast<const void*>(css.c_str())); }
// The same through Orv_ImportModern, and the text block of Orv_LowerCss.
ImportCall callImportModern(const void* cssText);
inline ImportCall callImportModern(const std::string& css) {
  return callImportModern(static_cast<const void*>(css.c_str()));
}
ImportCall callLowerCss(const void* cssText);

// count rules named by their number, with names of different lengths and a changing set of
// declarations, so that their records differ in size and content.
std::string manyRules(int count);

// UTF-16 text with a byte-order mark in front and a zero unit behind, in the machine's
// order or with the two bytes of every unit exchanged.
std::vector<std::uint8_t> utf16Text(const std::u16string& text, bool swapped = false);

// Bytes placed so that they end exactly where readable memory ends: the page after them is
// inaccessible, so a reader that goes on looking for a terminator faults.
class BytesBeforeInaccessiblePage {
 public:
  explicit BytesBeforeInaccessiblePage(const std::vector<std::uint8_t>& bytes);
  ~BytesBeforeInaccessiblePage();
  BytesBeforeInaccessiblePage(const BytesBeforeInaccessiblePage&) = delete;
  BytesBeforeInaccessiblePage& operator=(const BytesBeforeInaccessiblePage&) = delete;

  const void* bytes() const { return start_; }

 private:
  unsigned char* base_ = nullptr;
  std::size_t page_ = 0;
  const unsigned char* start_ = nullptr;
};

// Sets the host layer's ANSI code page for the lifetime of the object, where the host layer
// lets tests choose it; 1252 again afterwards.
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

// The records of a delivered block; fails the test when the block is not well formed.
orv::recordblock::Block parseBlock(const std::vector<std::uint8_t>& block);

}  // namespace orvtest
