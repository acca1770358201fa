#pragma once
// Runs one import of 8-bit text through the reader and the import driver, as the filter does
// once it has the text: a raised code as the result, any other failure as 9. How the filter
// takes the host's text (UTF-16, a byte-order mark) is the host tests' business.
#include <cstdint>
#include <string>
#include <vector>

namespace orv::testing {

struct ImportResult {
  int code = -1;
  std::vector<std::uint8_t> block;  // the delivered record block; empty on failure
};

ImportResult runImport(const std::string& css);

}  // namespace orv::testing
