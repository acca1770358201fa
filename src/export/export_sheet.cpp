#include "export/export_sheet.h"

namespace orv::exporter {

void ExportSheet::beginRule() {
  rules_.push_back({{text_.size(), text_.size()}, declarations_.size(), declarations_.size()});
  selectorOpen_ = true;
}

void ExportSheet::closeOpenDeclaration() {
  Rule& rule = rules_.back();
  if (selectorOpen_) {
    rule.selector.end = text_.size();
    selectorOpen_ = false;
  } else if (rule.endDeclaration != rule.firstDeclaration) {
    declarations_.back().value.end = text_.size();
  }
}

void ExportSheet::beginDeclaration(css::PropertyId property) {
  closeOpenDeclaration();
  declarations_.push_back({property, {text_.size(), text_.size()}});
  ++rules_.back().endDeclaration;
}

void ExportSheet::endRule() {
  closeOpenDeclaration();
  const Rule& rule = rules_.back();
  if (rule.endDeclaration != rule.firstDeclaration) return;
  text_.resize(rule.selector.begin);
  rules_.pop_back();
}

}  // namespace orv::exporter
