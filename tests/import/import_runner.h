#pragma once
// Runs one import the way the entry point does, without the shared library: the context
// on the heap, a raised code as the result, any other failure as 9.
#include <cstdint>
#include <string>
#include <vector>

namespace orv::testing {

struct ImportResult {
  int code = -1;
  std::vector<std::uint8_t> block;  // the delivered record block; empty on failure
};

// cssText as the host passes it: 8-bit text, or UTF-16 with its byte-order mark.
ImportResult runImport(const void* cssText);
inline ImportResult runImport(const std::string& css) { return runImport(static_cast<const void*>(css.c_str())); }

}  // namespace orv::testing
