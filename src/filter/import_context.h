#pragma once
// The state of one Orv_Import call: its arguments, the text decoded to 8 bits, the style
// sheet read from it, and the records made from the sheet.
#include <memory>
#include <optional>
#include <string_view>

#include "css/model/stylesheet.h"
#include "import/record_writer.h"

namespace orv {

class ImportContext final {
 public:
  ImportContext(void* reserved1, void* reserved2, const void* cssText, void** outputBlock, void* reserved5,
                void* reserved6);
  ImportContext(const ImportContext&) = delete;
  ImportContext& operator=(const ImportContext&) = delete;

  // decodeText, parse, importStyles, handOver; raises a FilterError.
  void convert();

 private:
  void decodeText();
  void decodeWideText(bool swapped);
  void decodeUtf8Text(std::string_view text);
  // Converts the units, the terminating zero unit included, to the ANSI code page.
  void narrowWideText(const char16_t* text, std::size_t units);

  const void* callerText_;
  void** outputBlock_;
  std::string_view cssText_;  // the 8-bit text the reader reads, without its terminating zero
  std::unique_ptr<char[]> decodedText_;
  std::optional<import::RecordWriter> records_;  // made once the text is decoded
  std::optional<css::Stylesheet> stylesheet_;    // made once the text is decoded
};

}  // namespace orv
