// Sets of keywords the compile-time perfect hash must refuse. The build's tests compile this
// file once per case, expecting the compiler to stop with a message that names the keywords.
#include <array>
#include <cstdint>
#include <string_view>

#include "css/model/keyword_hash.h"

namespace {

constexpr std::uint64_t lengthAndFirstByte(std::string_view text) {
  return text.size() | std::uint64_t{static_cast<unsigned char>(text[0])} << 8;
}

constexpr std::uint64_t firstThreeBytes(std::string_view text) {
  return std::uint64_t{static_cast<unsigned char>(text[0])} | std::uint64_t{static_cast<unsigned char>(text[1])} << 8 |
         std::uint64_t{static_cast<unsigned char>(text[2])} << 16;
}

#if defined(ORV_SHARED_KEY)
// "color" and "clear" have one length and one first byte.
constexpr std::array<std::string_view, 3> kKeywords = {"color", "width", "clear"};
constexpr unsigned kSlotBits = 4;
#elif defined(ORV_TOO_SHORT)
constexpr std::array<std::string_view, 3> kKeywords = {"color", "to", "width"};
constexpr unsigned kSlotBits = 4;
#elif defined(ORV_TOO_FULL)
// Thirty-one keys in thirty-two slots: no multiplier tried places them all apart.
constexpr std::array<std::string_view, 31> kKeywords = {
    "bhb", "csb", "dhu", "dqn", "drw", "dsj", "dss", "fwy", "gbc", "hcr", "hcs", "jhz", "jqp", "jtc", "kem", "kxo",
    "nbs", "ner", "nnc", "rdl", "rej", "rvf", "sbq", "sol", "ssm", "tgp", "ubc", "ugl", "usb", "vrn", "yko",
};
constexpr unsigned kSlotBits = 5;
#define ORV_KEY firstThreeBytes
#endif

#ifndef ORV_KEY
#define ORV_KEY lengthAndFirstByte
#endif
constexpr orv::css::PerfectHash<kKeywords, kSlotBits, ORV_KEY> kHash{};

}  // namespace

int main() { return static_cast<int>(kHash.find("color")); }
