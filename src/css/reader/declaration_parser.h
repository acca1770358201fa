#pragma once
// A block's text to name and value pairs, each handed to the shorthand expansion.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "css/model/declaration.h"
#include "css/reader/reader_observer.h"

namespace orv::css {

// Keeps its buffers from block to block, so one parse allocates them once.
class DeclarationParser {
 public:
  // The observer, when there is one, is told of every declaration.
  explicit DeclarationParser(ReaderObserver* observer = nullptr) : observer_(observer) {}
  // Fills `into` (emptied first) with the declarations that survived expansion and validation,
  // in order (possibly none), and returns true, or returns false for an empty block text.
  bool ParseDeclarationBlock(std::string_view block, DeclarationList& into);

 private:
  // Reads the declaration that starts at `at` into `into` and returns where the next one starts.
  // Observed, it keeps what it read for the observer; otherwise it reads as it always has.
  template <bool kObserved>
  std::size_t readDeclaration(std::string_view block, std::size_t at, DeclarationList& into);
  // The property named in front of the ":" at or after `at`, with `at` moved past that ":", or
  // kNoProperty (with `at` at the declaration's end) when there is no ":" or no known property.
  PropertyId readProperty(std::string_view block, std::size_t& at);
  // The value from `at` to the declaration's end, which `at` is moved to; a priority marker at
  // its end is no part of it and sets `important`.
  std::string_view readValue(std::string_view block, std::size_t& at, bool& important);

  // Where a name or a value is collected when it is not a plain part of the text.
  std::string name_;
  std::string value_;
  ReaderObserver* observer_;
  // What readDeclaration read last, for the observer.
  PropertyId lastProperty_ = kNoProperty;
  std::string_view lastValue_;
};

}  // namespace orv::css
