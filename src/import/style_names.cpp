#include "import/style_names.h"

#include <algorithm>

#include "import/wide_text.h"

namespace orv::import {
namespace {

constexpr std::size_t kMaxNameBytes = 0xFFFF;  // nameLength is a 16-bit field

}  // namespace

StyleNames::StyleNames() : oneToOneUnits_(oneToOneUnits()) {}

bool StyleNames::setStyleName(std::string_view name) {
  if (oneToOneUnits_) {
    wide_.resize(name.size());
    std::transform(name.begin(), name.end(), wide_.begin(),
                   [&](char byte) { return (*oneToOneUnits_)[static_cast<unsigned char>(byte)]; });
  } else {
    ansiToUtf16(name, wide_);
  }
  wide_.push_back(u'\0');
  if (!oneToOneUnits_) hash_ = StartedNames::hashOf(wide_);
  return 2 * wide_.size() <= kMaxNameBytes;
}

bool StyleNames::isDuplicateName() const { return !oneToOneUnits_ && started_.contains(wide_, hash_); }

void StyleNames::start() {
  if (!oneToOneUnits_) started_.insert(wide_, hash_);
}

}  // namespace orv::import
