#pragma once
// The style rules a printed page gets, flat and in cascade order: matching @media and
// @supports blocks unwrapped, nested rules joined to the rules around them, @layer blocks in
// layer order before the unlayered rules; @container and every other at-rule dropped, with
// @property's initial values kept for var().
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lowering/declaration_fate.h"
#include "lowering/supports_condition.h"
#include "lowering/syntax/parser.h"

namespace orv::lowering {

using SelectorList = std::vector<std::string>;

struct FlatRule {
  const SelectorList* selectors;              // shared by the rules a block was cut into
  std::span<const Declaration> declarations;  // in the sheet's declarations
};

struct InitialValue {
  std::string_view name;
  ComponentRange value;
};

struct FlatSheet {
  std::deque<SelectorList> selectorLists;  // what the rules' selectors point to
  std::vector<Declaration> declarations;   // those of every rule, each rule's one run
  std::vector<FlatRule> rules;
  std::vector<InitialValue> initialValues;
};

// Whether the stage drops an at-rule's block whole, so that it need not be read: a @media that
// does not match the page, and every at-rule but @media, @supports, @layer and @property.
bool dropsBlock(std::string_view name, ComponentRange prelude);

// An observer, where given, is told of each block dropped whole.
FlatSheet flattenRules(std::span<const Rule> styleSheet, const DeclarationTest& supported, TextEncoding encoding,
                       DeclarationObserver* observer = nullptr);

}  // namespace orv::lowering
