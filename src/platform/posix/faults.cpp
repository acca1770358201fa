/*
 * Counts operations per thread and kind and decides which of them fail. injectFault arms a
 * schedule relative to the current count, faultDue advances the count and compares, and
 * clearFaults resets both.
 */
#include "platform/posix/faults.h"

#include <array>

namespace orv::platform::posix {
namespace {

struct Schedule {
  unsigned long count = 0;   // operations since clearFaults
  unsigned long failAt = 0;  // the count at which the fault strikes; 0 = disarmed
  bool persistent = false;
};

thread_local std::array<Schedule, kFaultKinds> schedules;

Schedule& scheduleOf(Fault kind) { return schedules[static_cast<std::size_t>(kind)]; }

}  // namespace

void injectFault(Fault kind, unsigned long nth, bool persistent) {
  Schedule& schedule = scheduleOf(kind);
  // With count at 5, nth 1 gives failAt 6, so the very next faultDue strikes.
  schedule.failAt = nth == 0 ? 0 : schedule.count + nth;
  schedule.persistent = persistent;
}

unsigned long operationCount(Fault kind) { return scheduleOf(kind).count; }

void clearFaults() { schedules.fill(Schedule{}); }

bool faultDue(Fault kind) {
  Schedule& schedule = scheduleOf(kind);
  ++schedule.count;
  if (schedule.failAt == 0) return false;
  // Without persistent, equality makes the fault strike once, as the count has moved on by the
  // next call.
  return schedule.persistent ? schedule.count >= schedule.failAt : schedule.count == schedule.failAt;
}

}  // namespace orv::platform::posix
