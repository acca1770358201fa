#include "lowering/values/lower_value.h"

namespace orv::lowering {

bool keepsEm(css::PropertyId) { return false; }
LowerStatus lowerValue(ComponentRange, const LoweringContext&, std::string&) { return LowerStatus::Unchanged; }
std::optional<double> lengthInPoints(ComponentRange, const LoweringContext&) { return std::nullopt; }
bool lowerColor(const ComponentValue&, const LoweringContext&, std::string&) { return false; }
void appendNumber(double number, std::string& out) { out += std::to_string(number); }

}  // namespace orv::lowering
