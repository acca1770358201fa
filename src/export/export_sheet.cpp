#include "export/export_sheet.h"

#include <limits>
#include <stdexcept>

namespace orv::exporter {

std::uint32_t ExportSheet::count(std::size_t value) {
  if (value > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("export sheet beyond 32-bit counts");
  return static_cast<std::uint32_t>(value);
}

void ExportSheet::endRule() {
  closeOpenText();
  const Rule& rule = rules_.back();
  if (rule.endDeclaration != rule.firstDeclaration) return;
  text_.resize(rule.textBegin);
  rules_.pop_back();
}

}  // namespace orv::exporter
