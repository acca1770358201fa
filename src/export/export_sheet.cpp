#include "export/export_sheet.h"

namespace orv::exporter {

void ExportSheet::endRule() {
  closeOpenText();
  const Rule& rule = rules_.back();
  if (rule.endDeclaration != rule.firstDeclaration) return;
  text_.resize(rule.selector.begin);
  rules_.pop_back();
}

}  // namespace orv::exporter
