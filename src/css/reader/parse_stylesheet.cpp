#include "css/reader/parse_stylesheet.h"

#include <memory>

#include "css/reader/declaration_parser.h"
#include "css/reader/scanner.h"
#include "css/reader/selector_parser.h"

namespace orv::css {

int ParseStyleSheet(const char* text, Stylesheet& stylesheet) {
  Scanner scanner;
  if (!scanner.LoadInput(text)) return -1;
  scanner.setState(ReaderState::ScanSelector);
  SelectorParser selectorParser;
  DeclarationParser declarationParser;
  std::unique_ptr<SelectorList> pendingSelectors;
  std::unique_ptr<DeclarationList> pendingDeclarations;
  do {
    scanner.ScanNext();
    if (scanner.state() == ReaderState::SelectorReady) {
      pendingSelectors = selectorParser.ParseSelectorGroup(scanner.token());
    } else if (scanner.state() == ReaderState::BlockReady) {
      // A block with no selector group in front (an at-rule's, or one after an empty selector
      // text) is dropped whatever it holds, so it is not read.
      if (pendingSelectors) pendingDeclarations = declarationParser.ParseDeclarationBlock(scanner.token());
      if (pendingSelectors && pendingDeclarations) {
        stylesheet.addRule(
            StyleFactory::instance().createRule(std::move(pendingSelectors), std::move(pendingDeclarations)));
      }
      pendingSelectors.reset();
      pendingDeclarations.reset();
      scanner.setState(ReaderState::ScanSelector);
    }
  } while (!scanner.AtEnd());
  return 0;
}

}  // namespace orv::css
