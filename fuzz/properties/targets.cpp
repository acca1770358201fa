/*
 * Ties each target's name to its run function in one constant table, which the listing and the
 * lookup by name share.
 */
#include "properties/targets.h"

#include <array>

namespace orvfuzz {

namespace {
constexpr std::array kTargets = {
    Target{"import_ansi", runImportAnsi},
    Target{"import_utf16", runImportUtf16},
    Target{"export", runExport},
    Target{"roundtrip", runRoundTrip},
    Target{"lower", runLower},
};
}  // namespace

std::span<const Target> targets() { return kTargets; }

const Target* findTarget(std::string_view name) {
  for (const Target& target : kTargets) {
    // Compares characters, not addresses; the pointer leads into the static table, so it stays
    // valid.
    if (name == target.name) return &target;
  }
  return nullptr;
}

}  // namespace orvfuzz
