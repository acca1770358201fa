#pragma once
// The result codes of a conversion and the way a failure travels to the entry point.
#include <cstdint>

namespace orv {

enum class FilterError : std::uint16_t {
  Ok = 0,
  BadInput = 1,
  NoMemory = 3,
  OutputFailed = 5,
  Failed = 9,
  VersionTooNew = 10,
  BadStyleName = 11,
};

// Thrown by raise() and caught only by the conversion frame, which returns its low 16 bits.
struct RaisedCode {
  int code;
};

[[noreturn]] inline void raise(FilterError error) { throw RaisedCode{static_cast<int>(error)}; }

}  // namespace orv
