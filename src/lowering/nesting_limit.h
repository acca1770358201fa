#pragma once
// How deep the stage follows blocks inside blocks. Style sheets nest a few levels; deeper
// blocks (hostile text) are dropped, so that neither the stack nor the selectors that nesting
// joins grow without bound.
namespace orv::lowering {

inline constexpr int kMaxBlockDepth = 32;
inline constexpr int kMaxConditionDepth = 32;

}  // namespace orv::lowering
