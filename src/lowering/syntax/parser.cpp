#include "lowering/syntax/parser.h"

namespace orv::lowering {

void parseComponentValues(std::string_view, css::Arena&, std::vector<ComponentValue>& out, TextEncoding) {
  out.clear();
}
void parseStylesheet(ComponentRange, std::vector<Rule>&) {}
void parseRuleList(ComponentRange, std::vector<Rule>&) {}
void parseBlockContents(ComponentRange, std::vector<BlockItem>&) {}
bool parseDeclaration(ComponentRange, Declaration&) { return false; }

}  // namespace orv::lowering
