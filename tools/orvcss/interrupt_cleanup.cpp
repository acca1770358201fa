#include "orvcss/interrupt_cleanup.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>

namespace orvtool {
namespace {

using NativeChar = std::filesystem::path::value_type;

constexpr std::size_t kSlots = 64;
constexpr std::size_t kPathChars = 4096;

// A slot is read by the handler only while Live; its path is written only while Filling.
enum SlotState : int { kFree, kFilling, kLive };

struct Slot {
  std::atomic<int> state{kFree};
  std::array<NativeChar, kPathChars> path{};
};

std::array<Slot, kSlots> slots;
std::atomic<bool> cleaning{false};
std::once_flag handlerInstalled;

// Once the handler began it may be reading any Live path: a thread that would reuse a slot
// waits for the process to end instead. (The handler sets `cleaning` before it reads a state,
// and a thread leaves Live before it reads `cleaning`, so one of the two always sees the other.)
void waitIfCleaning() {
  if (cleaning.load()) waitForTheEnd();
}

}  // namespace

RemovedOnInterrupt::RemovedOnInterrupt(const std::filesystem::path& path) {
  const auto& native = path.native();
  if (native.size() >= kPathChars) return;
  std::call_once(handlerInstalled, installInterruptHandler);
  for (std::size_t i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    waitIfCleaning();
    std::copy(native.begin(), native.end(), slots[i].path.begin());
    slots[i].path[native.size()] = NativeChar{};
    slots[i].state.store(kLive);
    slot_ = static_cast<int>(i);
    return;
  }
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
  if (slot_ < 0) return;
  Slot& slot = slots[static_cast<std::size_t>(slot_)];
  slot.state.store(kFilling);
  waitIfCleaning();
  slot.state.store(kFree);
}

void removeRegisteredOnInterrupt() {
  cleaning.store(true);
  for (Slot& slot : slots)
    if (slot.state.load() == kLive) removeFileOnInterrupt(slot.path.data());
}

}  // namespace orvtool
