// The screen resolution, 96 pixels per inch unless the host sets another.
#include <atomic>

#include "platform/platform.h"
#include "platform/posix/posix_host.h"

namespace orv::platform {
namespace {

std::atomic<int> pixelsPerInch{96};

}  // namespace

void posix::setPixelsPerInch(int value) { pixelsPerInch.store(value); }

int screenPixelsPerInchX() { return pixelsPerInch.load(); }

}  // namespace orv::platform
