/*
 * Closes the open rule of the sheet and raises the error for too large a count.
 */
#include "export/export_sheet.h"

#include <stdexcept>

namespace orv::exporter {

void ExportSheet::refuseCount() { throw std::length_error("export sheet beyond 32-bit counts"); }

void ExportSheet::endRule() {
  // Without this the last value would keep size 0.
  closeOpenText();
  const Rule& rule = rules_.back();
  if (rule.endDeclaration != rule.firstDeclaration) return;
  text_.resize(rule.textBegin);
  rules_.pop_back();
}

}  // namespace orv::exporter
