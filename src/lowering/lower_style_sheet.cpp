#include "lowering/lower_style_sheet.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "css/model/arena.h"
#include "css/model/declaration.h"
#include "css/model/vocabulary.h"
#include "css/reader/shorthand_expansion.h"
#include "lowering/component_cursor.h"
#include "lowering/custom_properties.h"
#include "lowering/declaration_lowering.h"
#include "lowering/element_display.h"
#include "lowering/rule_flattening.h"
#include "lowering/syntax/parser.h"
#include "lowering/text_hash.h"
#include "lowering/values/lower_value.h"

namespace orv::lowering {
namespace {

// What substitution of var() may make in all: a multiple of the text, so that references
// that double at every step cannot exhaust memory.
constexpr std::size_t kSubstitutionFactor = 16;
constexpr std::size_t kSubstitutionAllowance = 1 << 20;

bool isCustomPropertyName(std::string_view name) { return name.starts_with("--"); }

// A declaration's name as written, escapes and all: the decoded name may hold what a name
// cannot (an escaped line break, say).
std::string_view writtenName(const Declaration& declaration) {
  const std::string_view source = declaration.source;
  std::size_t end = 0;
  // untestable: a declaration's text holds the colon after its name
  while (end < source.size()) {
    const char c = source[end];
    if (c == '\\') {
      end = afterEscape(source, end);
      continue;
    }
    if (c == ':' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/') break;
    ++end;
  }
  return source.substr(0, end);
}

css::PropertyId propertyOf(std::string_view name) {
  const std::optional<css::PropertyId> id = css::PropertyIdOf(name);
  return id ? *id : css::kNoProperty;
}

// The name without a vendor prefix ("-webkit-box-sizing" is "box-sizing"), or empty. Custom
// properties are passed over before.
std::string_view unprefixed(std::string_view name) {
  if (name.size() < 3 || name[0] != '-') return {};
  const std::size_t dash = name.find('-', 1);
  return dash == std::string_view::npos ? std::string_view{} : name.substr(dash + 1);
}

// A declaration with its value as the rule sees it: var() replaced.
struct ResolvedDeclaration {
  const Declaration* declaration;
  css::PropertyId property;
  ComponentRange value;  // empty where a reference cannot be resolved
  bool resolved;         // false: the declaration is invalid
  bool substituted;      // var() was replaced
};

class StageWriter {
 public:
  StageWriter(std::string_view css, TextEncoding encoding, DeclarationObserver* observer)
      : encoding_(encoding),
        observer_(observer),
        customs_(kSubstitutionFactor * css.size() + kSubstitutionAllowance),
        parsedTextsAllowance_(css.size() / 4 * sizeof(ComponentValue)) {
    // The blocks dropped whole go unread; an observer is told of every declaration there is.
    const BlockSkipTest skip = [](std::string_view name, ComponentRange prelude) { return dropsBlock(name, prelude); };
    parseComponentValues(css, arena_, values_, encoding, observer == nullptr ? &skip : nullptr);
    parseStylesheet(ComponentRange(values_), rules_);
  }

  std::string write() {
    sheet_ = flattenRules(
        rules_, [this](const Declaration& d) { return supported(d); }, encoding_, observer_);
    declareCustomProperties();
    rootFontSizePt_ = rootFontSize();
    std::vector<LoweredRule> lowered;
    lowered.reserve(sheet_.rules.size());
    for (const FlatRule& rule : sheet_.rules) lowerRule(rule, lowered);
    return text(lowered);
  }

 private:
  // A rule's selectors (all of its list, or the one at `only`) and its declarations as written
  // into declarationTexts_.
  struct LoweredRule {
    const SelectorList* list = nullptr;
    std::size_t only = kAllSelectors;
    std::size_t begin = 0, end = 0;
    bool declaresDisplay = false;

    std::span<const std::string> selectors() const {
      return only == kAllSelectors ? std::span<const std::string>(*list)
                                   : std::span<const std::string>(&(*list)[only], 1);
    }
  };
  static constexpr std::size_t kAllSelectors = static_cast<std::size_t>(-1);

  void declareCustomProperties() {
    for (const FlatRule& rule : sheet_.rules) {
      const bool declaresCustom = std::any_of(rule.declarations.begin(), rule.declarations.end(),
                                              [](const Declaration& d) { return isCustomPropertyName(d.name); });
      if (!declaresCustom) continue;
      for (const std::string& selector : *rule.selectors) customs_.declare(selector, rule.declarations);
    }
    for (const InitialValue& initial : sheet_.initialValues) customs_.declareInitial(initial.name, initial.value);
  }

  // The root's font size: 12pt, or what html or :root sets, absolute or relative to 12pt.
  double rootFontSize() {
    double size = kDefaultRootFontSizePt;
    for (const FlatRule& rule : sheet_.rules) {
      for (const std::string& selector : *rule.selectors) {
        if (!equalsIgnoringCase(selector, "html") && !equalsIgnoringCase(selector, ":root")) continue;
        for (const Declaration& declaration : rule.declarations) {
          if (propertyOf(declaration.name) != css::prop::kFontSize) continue;
          const ResolvedDeclaration resolved = resolve(declaration, selector);
          if (!resolved.resolved) continue;
          const ComponentValue* only = resolved.value.empty() ? nullptr : resolved.value.first();
          if (only != nullptr && only->token.type == TokenType::Percentage &&
              only + only->size == resolved.value.last()) {
            size = kDefaultRootFontSizePt * only->token.number / 100.0;
            continue;
          }
          LoweringContext context;
          context.property = css::prop::kFontSize;
          if (const std::optional<double> points = lengthInPoints(resolved.value, context)) size = *points;
        }
      }
    }
    return size;
  }

  ResolvedDeclaration resolve(const Declaration& declaration, std::string_view selector) {
    ResolvedDeclaration resolved{&declaration, propertyOf(declaration.name), declaration.value, true, false};
    if (!holdsVar(declaration.value)) return resolved;
    resolved.substituted = true;
    const std::optional<std::string> text = customs_.substitute(selector, declaration.value);
    if (!text) {
      resolved.resolved = false;
      return resolved;
    }
    resolved.value = trimWhitespace(ComponentRange(parsedSubstitution(*text)));
    // A value that is nothing once substituted is as invalid as one not found.
    resolved.resolved = !resolved.value.empty();
    return resolved;
  }

  // The values of a substituted text. Most sheets substitute the same few texts again and
  // again: those are read once and kept, in as much memory as the sheet's own values take; past
  // that, a text is read into vectors reused from one rule to the next.
  std::span<const ComponentValue> parsedSubstitution(const std::string& text) {
    if (const auto found = parsedTexts_.find(text); found != parsedTexts_.end()) return found->second;
    if (parsedTextsAllowance_ != 0) {
      const auto at = parsedTexts_.try_emplace(text).first;
      parseComponentValues(at->first, arena_, at->second, encoding_);
      const std::size_t bytes = at->first.size() + at->second.capacity() * sizeof(ComponentValue);
      parsedTextsAllowance_ -= std::min(bytes, parsedTextsAllowance_);
      return at->second;
    }
    // The vectors of earlier rules are reused: moving one keeps the values where they are.
    if (scratchUsed_ == scratch_.size()) scratch_.emplace_back();
    std::vector<ComponentValue>& values = scratch_[scratchUsed_++];
    parseComponentValues(arena_.copy(text), arena_, values, encoding_);
    return values;
  }

  // A group whose declarations use var() may resolve differently for each of its selectors,
  // so it is lowered for each alone.
  void lowerRule(const FlatRule& rule, std::vector<LoweredRule>& out) {
    const auto usesVar = [&] {
      return std::any_of(rule.declarations.begin(), rule.declarations.end(), [](const Declaration& declaration) {
        return !isCustomPropertyName(declaration.name) && holdsVar(declaration.value);
      });
    };
    if (rule.selectors->size() == 1 || !usesVar()) {
      lowerFor(rule, kAllSelectors, out);
      return;
    }
    for (std::size_t i = 0; i < rule.selectors->size(); ++i) lowerFor(rule, i, out);
  }

  void lowerFor(const FlatRule& rule, std::size_t only, std::vector<LoweredRule>& out) {
    const std::string_view selector = (*rule.selectors)[only == kAllSelectors ? 0 : only];
    scratchUsed_ = 0;
    resolved_.clear();
    bool prefixed = false;
    for (const Declaration& declaration : rule.declarations) {
      if (isCustomPropertyName(declaration.name)) {
        if (observer_ != nullptr) observer_->declarationLowered(declaration, DeclarationFate::CustomProperty, {});
        continue;
      }
      resolved_.push_back(resolve(declaration, selector));
      prefixed = prefixed || !unprefixed(declaration.name).empty();
    }
    std::unordered_set<std::string, TextHash> names;
    if (prefixed)
      for (const ResolvedDeclaration& d : resolved_) names.insert(lowerCased(d.declaration->name));

    LoweringContext context = ruleContext();
    LoweredRule& lowered = out.emplace_back();
    lowered.list = rule.selectors;
    lowered.only = only;
    lowered.begin = declarationTexts_.size();
    for (const ResolvedDeclaration& d : resolved_) {
      written_.clear();
      const DeclarationFate fate = lowerDeclaration(d, names, context, written_);
      if (observer_ != nullptr) observer_->declarationLowered(*d.declaration, fate, written_);
      if (isDropped(fate)) continue;
      if (declarationTexts_.size() != lowered.begin) declarationTexts_ += "; ";
      declarationTexts_ += written_;
      if (endsWithOpenHexEscape(written_)) declarationTexts_ += ' ';
      lowered.declaresDisplay = lowered.declaresDisplay || d.property == css::prop::kDisplay;
    }
    lowered.end = declarationTexts_.size();
  }

  // The declaration as written or lowered, appended to out, or the fate that drops it.
  DeclarationFate lowerDeclaration(const ResolvedDeclaration& d, const std::unordered_set<std::string, TextHash>& names,
                                   LoweringContext& context, std::string& out) {
    if (!d.resolved) return DeclarationFate::Unresolved;
    // A var() may bring along what would break the declaration it is written into.
    if (!readsBackAlike(d.declaration->value) || (d.substituted && !readsBackAlike(d.value)))
      return DeclarationFate::CannotLower;
    const std::string_view bare = unprefixed(d.declaration->name);
    if (!bare.empty() && names.count(lowerCased(bare)) != 0) return DeclarationFate::PrefixedTwin;
    context.property = d.property;
    value_.clear();
    const DeclarationFate fate = lowerDeclarationValue(d.value, context, value_);
    if (isDropped(fate)) return fate;
    if (fate == DeclarationFate::AsWritten && !d.substituted) {
      out += d.declaration->source;
      return fate;
    }
    out += writtenName(*d.declaration);
    out += ": ";
    out += fate == DeclarationFate::Lowered ? std::string_view(value_) : d.value.source();
    if (d.declaration->important) out += " !important";
    return d.substituted ? DeclarationFate::Resolved : fate;
  }

  // The root size, the rule's own absolute font size and its own colour, from its last
  // font-size and color.
  LoweringContext ruleContext() {
    LoweringContext context;
    context.rootFontSizePt = rootFontSizePt_;
    const ResolvedDeclaration* fontSize = nullptr;
    const ResolvedDeclaration* color = nullptr;
    for (const ResolvedDeclaration& d : resolved_) {
      if (!d.resolved) continue;
      if (d.property == css::prop::kFontSize) fontSize = &d;
      if (d.property == css::prop::kColor) color = &d;
    }
    if (fontSize != nullptr) {
      context.property = css::prop::kFontSize;
      context.ownFontSizePt = absoluteLengthInPoints(fontSize->value, context);
    }
    // The rule's own colour, for currentColor: one value that is a colour.
    currentColor_.clear();
    const ComponentValue* own = color != nullptr && !color->value.empty() ? color->value.first() : nullptr;
    if (own != nullptr && own + own->size == color->value.last()) {
      context.property = css::prop::kColor;
      if (lowerColor(*own, context, currentColor_)) context.currentColor = currentColor_;
    }
    context.property = css::kNoProperty;
    return context;
  }

  // An @supports declaration: one the stage keeps and the filter's validation takes.
  bool supported(const Declaration& declaration) {
    if (isCustomPropertyName(declaration.name)) return true;
    const css::PropertyId property = propertyOf(declaration.name);
    if (property == css::kNoProperty) return false;
    if (holdsVar(declaration.value)) return true;
    LoweringContext context;
    context.property = property;
    std::string value;
    const DeclarationFate fate = lowerDeclarationValue(declaration.value, context, value);
    if (isDropped(fate)) return false;
    css::Arena arena;
    css::DeclarationList list(arena);
    css::ExpandDeclaration(list, property,
                           fate == DeclarationFate::Lowered ? std::string_view(value) : declaration.value.source());
    return !list.empty();
  }

  // The rules, each selector without a display of its own, where it names an HTML element,
  // followed by a rule giving it that element's display.
  std::string text(const std::vector<LoweredRule>& rules) const {
    std::unordered_set<std::string_view, TextHash> withDisplay;
    for (const LoweredRule& rule : rules) {
      if (!rule.declaresDisplay) continue;
      for (const std::string& selector : rule.selectors()) withDisplay.insert(selector);
    }
    std::unordered_set<std::string_view, TextHash> defaulted;
    std::string out;
    out.reserve(declarationTexts_.size() * 2);
    for (const LoweredRule& rule : rules) {
      const std::span<const std::string> selectors = rule.selectors();
      for (std::size_t i = 0; i < selectors.size(); ++i) {
        if (i != 0) out += ", ";
        out += selectors[i];
        if (endsWithOpenHexEscape(selectors[i])) out += ' ';
      }
      if (rule.begin == rule.end) {
        out += " {}\n";
      } else {
        out += " { ";
        out.append(declarationTexts_, rule.begin, rule.end - rule.begin);
        out += " }\n";
      }
      for (const std::string_view selector : selectors) {
        const std::string_view display = defaultDisplayOf(subjectElementOf(selector));
        if (display.empty() || withDisplay.count(selector) != 0 || !defaulted.insert(selector).second) continue;
        out += selector;
        if (endsWithOpenHexEscape(selector)) out += ' ';
        out += " { display: ";
        out += display;
        out += " }\n";
      }
    }
    return out;
  }

  TextEncoding encoding_;
  DeclarationObserver* observer_;
  css::Arena arena_;
  std::vector<ComponentValue> values_;
  std::vector<Rule> rules_;
  FlatSheet sheet_;
  CustomProperties customs_;
  double rootFontSizePt_ = kDefaultRootFontSizePt;
  // The values of the current rule's substituted texts: the first scratchUsed_ vectors.
  std::vector<std::vector<ComponentValue>> scratch_;
  std::size_t scratchUsed_ = 0;
  // Substituted texts read once, by their text, and how many more bytes may be kept so.
  std::unordered_map<std::string, std::vector<ComponentValue>, TextHash> parsedTexts_;
  std::size_t parsedTextsAllowance_;
  std::vector<ResolvedDeclaration> resolved_;
  std::string currentColor_;
  std::string declarationTexts_;  // the declarations of every lowered rule, one after another
  std::string written_;           // of the declaration at hand
  std::string value_;
};

}  // namespace

std::string lowerStyleSheet(std::string_view css, TextEncoding encoding, DeclarationObserver* observer) {
  return StageWriter(css, encoding, observer).write();
}

}  // namespace orv::lowering
