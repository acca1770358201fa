#pragma once
// The parser: tokens to component values, and component values to rules and declarations, as
// CSS Syntax Level 3 reads them today (rules nested in style rules, as CSS Nesting writes them).
// Everything parsed is views: into the ComponentValue array the parse filled, and through it
// into the text and the tokenizer's arena. Parse errors are recovered from as the syntax says
// and not reported.
#include <functional>
#include <string_view>
#include <vector>

#include "css/model/arena.h"
#include "lowering/syntax/component_value.h"
#include "lowering/syntax/tokenizer.h"

namespace orv::lowering {

// Whether the block of an at-rule at the top level of the text may go unread: the at-rule's name
// (decoded) and its prelude.
using BlockSkipTest = std::function<bool(std::string_view name, ComponentRange prelude)>;

// The whole text as a list of component values, appended to out (which is cleared first). A
// range over out is valid until out changes. Where skip is given, a top-level at-rule's block
// that it passes over (and that scanBlock can measure) is one Block value without children.
void parseComponentValues(std::string_view text, css::Arena& arena, std::vector<ComponentValue>& out,
                          TextEncoding encoding = TextEncoding::utf8(), const BlockSkipTest* skip = nullptr);

struct Declaration {
  std::string_view name;  // decoded, case kept
  // The value: after the ":" and leading white space, up to "!important" (when the declaration
  // has it) and trailing white space.
  ComponentRange value;
  bool important = false;
  // The text from the name to the end of the value ("!important" included), without the ";".
  std::string_view source;
};

struct Rule {
  bool isAtRule = false;
  std::string_view name;  // AtKeyword rules: the name after "@", decoded
  // The prelude as written: a qualified rule's selector text, an at-rule's condition.
  ComponentRange prelude;
  // The Block value of "{...}"; null for an at-rule ended by ";" or by the end of the text.
  const ComponentValue* block = nullptr;
  // The whole rule's text, from its first token to its "}" or ";".
  std::string_view source;
};

// One item of a block's contents: a declaration or a rule, in their order in the block.
struct BlockItem {
  bool isDeclaration = false;
  Declaration declaration;  // when isDeclaration
  Rule rule;                // otherwise
};

// The rules of a style sheet (top level: "<!--" and "-->" are passed over), appended to out.
void parseStylesheet(ComponentRange values, std::vector<Rule>& out);
// The rules of an at-rule's block (as @media's), appended to out.
void parseRuleList(ComponentRange values, std::vector<Rule>& out);
// The declarations and nested rules of a style rule's or an at-rule's block (the Block value's
// children), appended to out.
void parseBlockContents(ComponentRange values, std::vector<BlockItem>& out);
// One declaration standing alone (as in @supports (name: value)); false where there is none.
bool parseDeclaration(ComponentRange values, Declaration& out);

}  // namespace orv::lowering
