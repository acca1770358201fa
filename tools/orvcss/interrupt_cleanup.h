#pragma once
// Temporaries that an interrupt removes before the tool ends: Ctrl-C, a terminating signal or a
// closed console then leaves no temporary behind, as a failure does. The registry is fixed in
// size so that the interrupt handler reads it without allocating or locking.
#include <filesystem>

namespace orvtool {

// While it lives, an interrupt removes the file. A path too long for the registry, or one
// more than it holds at once, is left to the owner's own clean-up alone.
class RemovedOnInterrupt {
 public:
  explicit RemovedOnInterrupt(const std::filesystem::path& path);
  ~RemovedOnInterrupt();
  RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
  RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;

 private:
  int slot_ = -1;
};

// For the platform's interrupt handler: removes every registered file. From then on the
// registry is frozen, since the process is ending.
void removeRegisteredOnInterrupt();

// The platform's part: the handler, installed once; a removal safe inside it; and a wait for
// the end of the process, for a thread that would change the registry after the handler began.
void installInterruptHandler();
void removeFileOnInterrupt(const std::filesystem::path::value_type* path);
[[noreturn]] void waitForTheEnd();

}  // namespace orvtool
