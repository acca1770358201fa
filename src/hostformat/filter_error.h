#pragma once
// The result codes a host receives from a conversion, and the way a failure travels to the
// entry point. Every layer that meets host data can fail with one of them.
#include <cstdint>

#include "orvcss/orvcss.h"

namespace orv {

// The public codes, by name; they are the host's, so they are defined once, there.
enum class FilterError : std::uint16_t {
  Ok = ORV_OK,
  BadInput = ORV_BAD_INPUT,
  NoMemory = ORV_NO_MEMORY,
  OutputFailed = ORV_OUTPUT_FAILED,
  Failed = ORV_FAILED,
  VersionTooNew = ORV_VERSION_TOO_NEW,
  BadStyleName = ORV_BAD_STYLE_NAME,
};

// Thrown by raise() and caught only by the conversion frame, which returns its low 16 bits.
struct RaisedCode {
  int code;
};

[[noreturn]] inline void raise(FilterError error) { throw RaisedCode{static_cast<int>(error)}; }

}  // namespace orv
