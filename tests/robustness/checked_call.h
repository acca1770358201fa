#pragma once
// The calls' checks throw orvfuzz::Violation; in a test a broken check is a failure of the
// test at hand, which goes on with its next case.
#include <gtest/gtest.h>

#include <utility>

#include "properties/call_checks.h"

namespace orvrobust {

// True when the call ran with every check holding.
template <class Call>
bool checksHold(Call&& call) {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (const orvfuzz::Violation& violation) {
    ADD_FAILURE() << violation.what();
    return false;
  }
}

}  // namespace orvrobust
