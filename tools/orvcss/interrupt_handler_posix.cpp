// Interrupts on POSIX: the terminating signals a user or a closed pipe sends. A signal the
// tool was started with ignored (nohup) stays ignored.
#include <signal.h>
#include <unistd.h>

#include "orvcss/interrupt_cleanup.h"

namespace orvtool {
namespace {

extern "C" void onTerminatingSignal(int signal) {
  removeRegisteredOnInterrupt();
  // The handler was reset to the default as it ran, and the signal raised again is held
  // until the handler returns: the process then ends as the signal says.
  ::raise(signal);
}

}  // namespace

void installInterruptHandler() {
  struct sigaction action {};
  action.sa_handler = onTerminatingSignal;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
      sigaction(signal, &action, nullptr);
  }
}

void removeFileOnInterrupt(const char* path) { ::unlink(path); }

void waitForTheEnd() {
  for (;;) ::pause();
}

}  // namespace orvtool
