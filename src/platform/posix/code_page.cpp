// Text conversion with the ANSI code page, with the calling conventions of
// WideCharToMultiByte and MultiByteToWideChar: a source length of -1 means "up to and
// including the terminating zero"; an output size of 0 asks for the size needed; the result
// is 0 on failure, in particular when the output does not fit (nothing is written then).
#include <algorithm>
#include <atomic>
#include <climits>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/posix/code_page_1252.h"
#include "platform/posix/code_page_iconv.h"
#include "platform/posix/posix_host.h"

namespace orv::platform {
namespace {

constexpr unsigned kDefaultCodePage = 1252;

std::atomic<unsigned> ansiCodePage{kDefaultCodePage};

// What a conversion producing `needed` units answers for a target of targetSize units, and
// whether it writes them.
struct Outcome {
  int result;
  bool write;
};

Outcome outcomeFor(std::size_t needed, int targetSize) {
  if (needed > static_cast<std::size_t>(INT_MAX)) return {0, false};
  const int count = static_cast<int>(needed);
  if (targetSize == 0) return {count, false};
  if (count > targetSize) return {0, false};
  return {count, true};
}

// Both directions. Code page 1252 converts unit by unit through its table (the size is known
// before converting, and nothing is allocated): tableMap (source, count, target) converts
// count units. Any other goes through iconv.
template <typename Source, typename Target, typename TableMap, typename IconvConvert>
int convert(const Source* source, int length, Target* target, int targetSize, TableMap tableMap,
            IconvConvert iconvConvert) {
  if (source == nullptr || length == 0 || length < -1) return 0;
  if (targetSize < 0 || (targetSize > 0 && target == nullptr)) return 0;
  const std::size_t count =
      length == -1 ? std::char_traits<Source>::length(source) + 1 : static_cast<std::size_t>(length);

  const unsigned codePage = ansiCodePage.load();
  if (codePage == kDefaultCodePage) {
    const Outcome outcome = outcomeFor(count, targetSize);
    if (outcome.write) tableMap(source, count, target);
    return outcome.result;
  }
  const auto converted = iconvConvert(codePage, source, count);
  if (!converted) return 0;
  const Outcome outcome = outcomeFor(converted->size(), targetSize);
  if (outcome.write) converted->copy(target, converted->size());
  return outcome.result;
}

void ansiOf1252(const char16_t* units, std::size_t count, char* bytes) {
  std::transform(units, units + count, bytes, [](char16_t unit) {
    const int byte = posix::cp1252FromUnit(unit);
    return static_cast<char>(byte < 0 ? '?' : byte);
  });
}

}  // namespace

bool posix::setAnsiCodePage(unsigned codePage) {
  if (codePage != kDefaultCodePage && !iconvKnows(codePage)) return false;
  ansiCodePage.store(codePage);
  return true;
}

int wideToAnsi(const char16_t* source, int units, char* target, int targetBytes) {
  return convert(source, units, target, targetBytes, ansiOf1252, posix::iconvWideToAnsi);
}

int ansiToWide(const char* source, int bytes, char16_t* target, int targetUnits) {
  return convert(source, bytes, target, targetUnits, posix::cp1252ToUnits, posix::iconvAnsiToWide);
}

}  // namespace orv::platform
