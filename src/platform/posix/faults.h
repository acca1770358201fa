#pragma once
// The per-thread fault schedule behind injectFault.
#include "platform/posix/posix_host.h"

namespace orv::platform::posix {

// Counts one operation of the kind on this thread and tells whether it is to fail.
bool faultDue(Fault kind);

}  // namespace orv::platform::posix
