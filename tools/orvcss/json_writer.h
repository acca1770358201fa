#pragma once
// JSON written as it is made, never held whole: pretty-printed with two blanks per level,
// "key": value, and empty arrays and objects as [] and {}. Strings are UTF-8, written as they
// are but for the escapes JSON needs; a byte that begins no UTF-8 character becomes U+FFFD.
// The text goes into a buffer the caller drains (take) as it grows.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvtool {

class JsonWriter {
 public:
  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  // The key of the next member of the object being written.
  void key(std::string_view name);

  void value(std::string_view text);
  void value(const char* text) { value(std::string_view(text)); }
  void value(const std::string& text) { value(std::string_view(text)); }
  void value(bool flag);
  template <std::integral Number>
  requires(!std::same_as<Number, bool>) void value(Number number) {
    if constexpr (std::is_signed_v<Number>) {
      signedValue(number);
    } else {
      unsignedValue(number);
    }
  }

  template <typename T>
  void member(std::string_view name, const T& v) {
    key(name);
    value(v);
  }

  // The text written so far, which leaves the writer.
  std::string take();
  std::size_t buffered() const { return out_.size(); }

 private:
  void signedValue(std::int64_t number);
  void unsignedValue(std::uint64_t number);
  void open(char bracket);
  void close(char bracket);
  // Before a value: the separator and indentation an array element needs.
  void beforeValue();
  void indent(std::size_t depth);
  void appendString(std::string_view text);

  std::string out_;
  std::vector<bool> hasMembers_;  // per open array or object
  bool afterKey_ = false;
};

}  // namespace orvtool
