// Interrupts on Windows: Ctrl-C, Ctrl-Break and a closed console, which end the process after
// the handler (run on a thread of its own) returns. Temporaries are opened to allow deletion
// while open, so the file goes as the process closes its handles.
#include <windows.h>

#include "orvcss/interrupt_cleanup.h"

namespace orvtool {
namespace {

BOOL WINAPI onConsoleEvent(DWORD) {
  removeRegisteredOnInterrupt();
  return FALSE;  // the default handler then ends the process
}

}  // namespace

void installInterruptHandler() { SetConsoleCtrlHandler(onConsoleEvent, TRUE); }

void removeFileOnInterrupt(const wchar_t* path) { DeleteFileW(path); }

void waitForTheEnd() {
  for (;;) Sleep(INFINITE);
}

}  // namespace orvtool
