// The libFuzzer program of one target, the one ORVFUZZ_TARGET names.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "properties/call_checks.h"
#include "properties/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const orvfuzz::Target* const target = orvfuzz::findTarget(ORVFUZZ_TARGET);
  try {
    target->run(orv::ByteView(data, size));
  } catch (const orvfuzz::Violation& violation) {
    // A broken invariant is a finding like a crash: libFuzzer keeps the input.
    std::fprintf(stderr, "%s: %s\n", target->name, violation.what());
    std::abort();
  }
  return 0;
}
