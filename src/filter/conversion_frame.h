#pragma once
// The frame around every conversion: the wait cursor is shown, one context is made on the
// heap and run, the previous cursor comes back, the context is released, and whatever ended
// the call becomes its 16-bit result. Nothing escapes: the host is not C++.
#include <cstdint>
#include <memory>
#include <utility>

#include "hostformat/filter_error.h"
#include "platform/platform.h"

namespace orv {

// Context: constructed from the call's arguments; convert() runs it and raises a FilterError
// on failure; its destructor releases what it holds.
template <typename Context, typename... Arguments>
std::uint16_t runConversion(Arguments&&... arguments) noexcept {
  const platform::Cursor previous = platform::showWaitCursor();
  std::unique_ptr<Context> context;
  std::uint16_t result = static_cast<std::uint16_t>(FilterError::Ok);
  try {
    context = std::make_unique<Context>(std::forward<Arguments>(arguments)...);
    context->convert();
  } catch (const RaisedCode& raised) {
    result = static_cast<std::uint16_t>(static_cast<unsigned>(raised.code) & 0xFFFFu);
  } catch (...) {
    // An exhausted heap, or any failure the standard library reports.
    result = static_cast<std::uint16_t>(FilterError::Failed);
  }
  platform::restoreCursor(previous);
  context.reset();
  return result;
}

}  // namespace orv
