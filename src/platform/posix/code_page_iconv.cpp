#include "platform/posix/code_page_iconv.h"

#include <iconv.h>

#include <cerrno>

namespace orv::platform::posix {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// An iconv descriptor may serve one thread only; each thread keeps the pair for the code
// page it last used, so that converting many short names costs no iconv_open each.
class Converters {
 public:
  ~Converters() { close(); }

  bool use(unsigned codePage) {
    // untestable: a code page is kept only with both converters open, so the second test holds
    if (codePage_ == codePage && toAnsi_ != kNoConverter) return true;
    close();
    const std::string name = iconvName(codePage);
    toAnsi_ = iconv_open(name.c_str(), "UTF-16LE");
    fromAnsi_ = iconv_open("UTF-16LE", name.c_str());
    // untestable: glibc's iconv converts each of its character sets both ways, so never one alone
    if (toAnsi_ == kNoConverter || fromAnsi_ == kNoConverter) {
      close();
      return false;
    }
    codePage_ = codePage;
    return true;
  }
  iconv_t toAnsi() const { return toAnsi_; }
  iconv_t fromAnsi() const { return fromAnsi_; }

 private:
  void close() {
    if (toAnsi_ != kNoConverter) iconv_close(toAnsi_);
    if (fromAnsi_ != kNoConverter) iconv_close(fromAnsi_);
    toAnsi_ = fromAnsi_ = kNoConverter;
  }

  unsigned codePage_ = 0;
  iconv_t toAnsi_ = kNoConverter;
  iconv_t fromAnsi_ = kNoConverter;
};

thread_local Converters converters;

// A converter may hold a character back until it sees what follows (those of code pages 1255
// and 1258 join a letter with the marks after it): this writes it out, and returns the
// converter to its initial state.
template <typename Output>
void releaseHeld(iconv_t converter, Output& output) {
  using Unit = typename Output::value_type;
  Unit chunk[16];
  auto* out = reinterpret_cast<char*>(chunk);
  std::size_t room = sizeof chunk;
  iconv(converter, nullptr, nullptr, &out, &room);
  output.append(chunk, static_cast<std::size_t>(out - reinterpret_cast<char*>(chunk)) / sizeof(Unit));
}

// Converts all input, replacing what iconv refuses: skipInput says how many input bytes the
// refused character occupies, replacement is what takes its place.
template <typename Output, typename Skip>
Output convertAll(iconv_t converter, const char* input, std::size_t inputBytes, const Output& replacement,
                  Skip skipInput) {
  Output output;
  using Unit = typename Output::value_type;
  Unit chunk[512];
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  auto* in = const_cast<char*>(input);
  while (inputBytes != 0) {
    auto* out = reinterpret_cast<char*>(chunk);
    std::size_t room = sizeof chunk;
    const std::size_t result = iconv(converter, &in, &inputBytes, &out, &room);
    const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
    output.append(chunk, static_cast<std::size_t>(out - reinterpret_cast<char*>(chunk)) / sizeof(Unit));
    if (error == EILSEQ || error == EINVAL) {
      releaseHeld(converter, output);
      const std::size_t skip = skipInput(in, inputBytes);
      in += skip;
      inputBytes -= skip;
      output += replacement;
      // untestable: iconv fails otherwise only on invalid converters or buffers
    } else if (error != 0 && error != E2BIG) {
      break;
    }
  }
  releaseHeld(converter, output);
  return output;
}

}  // namespace

std::string iconvName(unsigned codePage) {
  if (codePage == 65001) return "UTF-8";
  return "CP" + std::to_string(codePage);
}

bool iconvKnows(unsigned codePage) { return converters.use(codePage); }

// Called for the code page in use, which iconv knows (setAnsiCodePage checked it): use() holds.
std::optional<std::string> iconvWideToAnsi(unsigned codePage, const char16_t* source, std::size_t units) {
  // untestable: called for the code page in use, which iconv knows
  if (!converters.use(codePage)) return std::nullopt;
  return convertAll(converters.toAnsi(), reinterpret_cast<const char*>(source), 2 * units, std::string("?"),
                    [](const char*, std::size_t left) -> std::size_t {
                      // One unit at a time, as Windows replaces them: a refused surrogate pair
                      // becomes two '?', its low half refused alone after the high one.
                      // untestable: iconv stops before a whole refused unit, so left is at least 2
                      return left < 2 ? left : 2;
                    });
}

std::optional<std::u16string> iconvAnsiToWide(unsigned codePage, const char* source, std::size_t bytes) {
  // untestable: called for the code page in use, which iconv knows
  if (!converters.use(codePage)) return std::nullopt;
  return convertAll(converters.fromAnsi(), source, bytes, std::u16string(u"?"),
                    [](const char*, std::size_t) -> std::size_t { return 1; });
}

}  // namespace orv::platform::posix
