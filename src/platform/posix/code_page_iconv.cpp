#include "platform/posix/code_page_iconv.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace orv::platform::posix {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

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

// Converts all input onto the end of output, from the converter's initial state and back to
// it, replacing what iconv refuses: skipInput says how many input bytes the refused character
// occupies, replacement is what takes its place. Each call of iconv is offered the input bytes
// window says, at least a whole character, as a stream is.
template <typename Output, typename Skip, typename Window>
void convertAll(iconv_t converter, const char* input, std::size_t inputBytes, const Output& replacement, Skip skipInput,
                Window window, Output& output) {
  using Unit = typename Output::value_type;
  Unit chunk[512];
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  auto* in = const_cast<char*>(input);
  while (inputBytes != 0) {
    auto* out = reinterpret_cast<char*>(chunk);
    std::size_t room = sizeof chunk;
    const std::size_t offered = window(in, inputBytes);
    std::size_t left = offered;
    const std::size_t result = iconv(converter, &in, &left, &out, &room);
    inputBytes -= offered - left;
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
}

// The input bytes of a character that iconv refuses to convert to the code page.
// One unit at a time, as Windows replaces them: a refused surrogate pair becomes two '?', its
// low half refused alone after the high one.
std::size_t refusedUnitBytes(const char*, std::size_t left) {
  // untestable: iconv stops before a whole refused unit, so left is at least 2
  return left < 2 ? left : 2;
}

std::size_t refusedByteBytes(const char*, std::size_t) { return 1; }

// The units offered to one call of iconv. A converter from UTF-16 through the C library's own
// form of characters decodes all it is offered, up to some thousands of characters, before the
// next step converts, and decodes it again up to every character the code page lacks: offered
// the whole text, a text full of those costs a hundred times what its length asks. The window
// ends before a high surrogate, which the unit after it may complete, unless the window is that
// surrogate alone.
constexpr std::size_t kUnitsPerCall = 64;

std::size_t unitWindow(const char* at, std::size_t left) {
  if (left / 2 <= kUnitsPerCall) return left;
  const auto unitAt = [at](std::size_t index) {
    char16_t unit;
    std::memcpy(&unit, at + 2 * index, 2);
    return unit;
  };
  std::size_t end = kUnitsPerCall;
  while (end > 0 && isHighSurrogate(unitAt(end - 1))) --end;
  return end == 0 ? 4 : 2 * end;
}

// Bytes are offered whole: a character of several bytes would be cut at a window's end.
std::size_t allBytes(const char*, std::size_t left) { return left; }

void unitsToAnsi(iconv_t converter, const char16_t* units, std::size_t count, std::string& output) {
  convertAll(converter, reinterpret_cast<const char*>(units), 2 * count, std::string("?"), refusedUnitBytes, unitWindow,
             output);
}

void ansiToUnits(iconv_t converter, const char* bytes, std::size_t count, std::u16string& output) {
  convertAll(converter, bytes, count, std::u16string(u"?"), refusedByteBytes, allBytes, output);
}

template <typename Unit>
bool isAscii(Unit unit) {
  return static_cast<std::uint32_t>(unit) < 0x80;
}

// Whether the code page gives the ASCII characters (but the zero) their own bytes, and those
// bytes their characters, in one conversion each way: then ASCII needs no converter. A code
// page that shifts its state on an ASCII character (as UTF-7 does on '+', or ISO-2022 on the
// escape) does not.
bool asciiKeptBy(iconv_t toAnsi, iconv_t fromAnsi) {
  std::string bytes;
  std::u16string units;
  for (int c = 1; c < 0x80; ++c) {
    bytes += static_cast<char>(c);
    units += static_cast<char16_t>(c);
  }
  std::string ansi;
  unitsToAnsi(toAnsi, units.data(), units.size(), ansi);
  std::u16string wide;
  ansiToUnits(fromAnsi, bytes.data(), bytes.size(), wide);
  // untestable: no character set of glibc's iconv keeps ASCII one way only
  return ansi == bytes && wide == units;
}

// An iconv descriptor may serve one thread only; each thread keeps the pair for the code
// page it last used, so that converting many short names costs no iconv_open each.
class Converters {
 public:
  ~Converters() { close(); }

  bool use(unsigned codePage) {
    // A code page that failed to open closed the pair of the one before: it opens again.
    if (codePage_ == codePage && toAnsi_ != kNoConverter) return true;
    close();
    const std::string name = iconvName(codePage);
    toAnsi_ = iconv_open(name.c_str(), "UTF-16LE");
    fromAnsi_ = iconv_open("UTF-16LE", name.c_str());
    // untestable: glibc's iconv converts each of its character sets both ways, so one fails not alone
    if (toAnsi_ == kNoConverter || fromAnsi_ == kNoConverter) {
      close();
      return false;
    }
    codePage_ = codePage;
    keepsAscii_ = asciiKeptBy(toAnsi_, fromAnsi_);
    return true;
  }
  iconv_t toAnsi() const { return toAnsi_; }
  iconv_t fromAnsi() const { return fromAnsi_; }
  bool keepsAscii() const { return keepsAscii_; }

 private:
  void close() {
    if (toAnsi_ != kNoConverter) iconv_close(toAnsi_);
    if (fromAnsi_ != kNoConverter) iconv_close(fromAnsi_);
    toAnsi_ = fromAnsi_ = kNoConverter;
  }

  unsigned codePage_ = 0;
  iconv_t toAnsi_ = kNoConverter;
  iconv_t fromAnsi_ = kNoConverter;
  bool keepsAscii_ = false;
};

thread_local Converters converters;

// An ASCII stretch inside the text goes to iconv with the characters around it when it is
// shorter than this: a conversion of its own costs more than it saves.
constexpr std::size_t kAsciiStretch = 32;

// In a code page that keeps ASCII, the ASCII characters of a text are its own bytes, and every
// other character converts alone (a converter's state is back at its start after each
// conversion, and no ASCII character joins what stands before it): the ASCII stretches at the
// ends of the text and the long ones inside it are copied, the rest converted.
void unitsToAnsiKeepingAscii(iconv_t converter, const char16_t* units, std::size_t count, std::string& output) {
  std::size_t pending = 0;  // the start of what is still to convert
  for (std::size_t at = 0; at < count;) {
    if (!isAscii(units[at])) {
      ++at;
      continue;
    }
    const std::size_t end = static_cast<std::size_t>(
        std::find_if(units + at, units + count, [](char16_t unit) { return !isAscii(unit); }) - units);
    if (at == 0 || end == count || end - at >= kAsciiStretch) {
      if (pending < at) unitsToAnsi(converter, units + pending, at - pending, output);
      std::transform(units + at, units + end, std::back_inserter(output),
                     [](char16_t unit) { return static_cast<char>(unit); });
      pending = end;
    }
    at = end;
  }
  if (pending < count) unitsToAnsi(converter, units + pending, count - pending, output);
}

}  // namespace

std::string iconvName(unsigned codePage) {
  if (codePage == 65001) return "UTF-8";
  return "CP" + std::to_string(codePage);
}

// Success leaves the pair open, so this thread's next conversion with the same code page reuses
// it.
bool iconvKnows(unsigned codePage) { return converters.use(codePage); }

// Called for the code page in use, which iconv knows (setAnsiCodePage checked it): use() holds.
std::optional<std::string> iconvWideToAnsi(unsigned codePage, const char16_t* source, std::size_t units) {
  // untestable: a code page iconv knew fails to open again only for want of memory
  if (!converters.use(codePage)) return std::nullopt;
  std::string ansi;
  if (converters.keepsAscii()) {
    ansi.reserve(units);
    unitsToAnsiKeepingAscii(converters.toAnsi(), source, units, ansi);
  } else {
    unitsToAnsi(converters.toAnsi(), source, units, ansi);
  }
  return ansi;
}

std::optional<std::u16string> iconvAnsiToWide(unsigned codePage, const char* source, std::size_t bytes) {
  // untestable: a code page iconv knew fails to open again only for want of memory
  if (!converters.use(codePage)) return std::nullopt;
  std::u16string wide;
  // Bytes may join into one character (a lead byte with the byte after it, which may be ASCII),
  // so only a text all of ASCII is taken as it stands.
  if (converters.keepsAscii() && std::all_of(source, source + bytes, [](char byte) { return isAscii(byte); })) {
    wide.assign(source, source + bytes);
  } else {
    ansiToUnits(converters.fromAnsi(), source, bytes, wide);
  }
  return wide;
}

}  // namespace orv::platform::posix
