#include "css/reader/parse_stylesheet.h"

#include "css/reader/declaration_parser.h"
#include "css/reader/scanner.h"
#include "css/reader/selector_parser.h"

namespace orv::css {

int ParseStyleSheet(std::string_view text, Stylesheet& stylesheet, ReaderObserver* observer) {
  Scanner scanner;
  if (!scanner.LoadInput(text)) return -1;
  scanner.setState(ReaderState::ScanSelector);
  SelectorParser selectorParser(stylesheet.arena());
  DeclarationParser declarationParser(observer);
  std::string_view group;      // for the observer: the text of the pending group
  std::size_t pieceBegin = 0;  // and where the piece it is in began
  // The lists are refilled for every rule, which takes a copy of them into the arena.
  SelectorList pendingSelectors;
  DeclarationList declarations(stylesheet.arena());
  bool selectorsPending = false;
  do {
    scanner.ScanNext();
    if (scanner.state() == ReaderState::SelectorReady) {
      selectorsPending = selectorParser.ParseSelectorGroup(scanner.token(), pendingSelectors);
      if (observer) group = stylesheet.arena().copy(scanner.token());
    } else if (scanner.state() == ReaderState::BlockReady) {
      // A block with no selector group in front (an at-rule's, or one after an empty selector
      // text) is dropped whatever it holds, so it is not read.
      if (observer) {
        const ReaderObserver::Extent extent{pieceBegin, scanner.position()};
        if (selectorsPending) {
          observer->ruleBlock(group, pendingSelectors, scanner.token(), extent);
        } else {
          observer->passedOverBlock(scanner.token(), extent);
        }
        pieceBegin = scanner.position();
      }
      if (selectorsPending && declarationParser.ParseDeclarationBlock(scanner.token(), declarations))
        stylesheet.addRule(pendingSelectors, declarations.items());
      pendingSelectors.clear();
      selectorsPending = false;
      scanner.setState(ReaderState::ScanSelector);
    }
  } while (!scanner.AtEnd());
  return 0;
}

}  // namespace orv::css
