#include "orvcss/rule_texts.h"

namespace orvtool {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Character classes of the C locale, byte by byte; bytes from 128 up are in none of them.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }
bool isLineBreak(char c) { return c == '\n' || c == '\f' || c == '\r'; }
// The reader takes a tab or line break as a blank, and drops the other control characters.
char asRead(char c) { return c == '\t' || isLineBreak(c) ? ' ' : c; }
bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool isNameChar(char c) { return isAlnum(c) || c == '-' || c == '*'; }
bool isValueChar(char c) { return isAlnum(c) || std::string_view("#.-(),\"'%/").find(c) != kNone; }
char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

class Cutter {
 public:
  explicit Cutter(std::string_view text) : text_(text) {}

  std::vector<RuleText> rules() {
    std::vector<RuleText> out;
    while (pos_ < text_.size()) {
      while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
      RuleText rule;
      if (!selectorPiece(rule)) continue;
      if (atRule_) {
        skipAtRuleBlock();
        continue;
      }
      // A block after a group of commas only is read and passed over.
      if (!blockPiece(rule) || rule.selectors.empty()) continue;
      out.push_back(std::move(rule));
    }
    return out;
  }

 private:
  bool at(std::size_t offset, std::string_view s) const { return text_.substr(offset, s.size()) == s; }

  void skipComments() {
    while (pos_ + 1 < text_.size() && text_[pos_] == '/' && text_[pos_ + 1] == '*') {
      ++pos_;  // onto the star, which may also close the comment
      while (pos_ < text_.size()) {
        if (text_[pos_] == '*' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
          pos_ += 2;
          break;
        }
        ++pos_;
      }
    }
    if (text_.size() - pos_ > 4) {
      if (at(pos_, "<!--")) pos_ += 4;
      if (at(pos_, "-->")) pos_ += 3;
    }
  }

  // The text in front of a block. True when a "{" opened a block; an at-rule ending in ";"
  // and text cut off by a ";" or by the end of the text give nothing.
  bool selectorPiece(RuleText& rule) {
    bool sawAt = false;  // an at-rule
    std::string token;
    for (;;) {
      skipComments();
      token.clear();
      rule.begin = kNone;
      while (pos_ < text_.size() && text_[pos_] != '{' && text_[pos_] != ';') {
        skipComments();
        if (pos_ >= text_.size() || text_[pos_] == '{' || text_[pos_] == ';') continue;
        const char c = text_[pos_];
        if (c == '}') {
          // The filter drops a "}" outside a block with the text before it and its "@".
          ++pos_;
          token.clear();
          rule.begin = kNone;
          sawAt = false;
          continue;
        }
        if (c == '@') sawAt = true;
        if (!isControl(asRead(c))) {
          if (rule.begin == kNone && asRead(c) != ' ') rule.begin = pos_;
          token.push_back(asRead(c));
        }
        ++pos_;
      }
      if (pos_ >= text_.size()) return false;
      if (text_[pos_] == ';') {
        ++pos_;
        if (!sawAt) continue;  // the text before a stray ";" is discarded
        if (pos_ < text_.size() && text_[pos_] == '}') ++pos_;
        return false;
      }
      rule.open = pos_++;
      if (rule.begin == kNone) rule.begin = rule.open;
      atRule_ = token.find('@') != std::string::npos;
      if (!atRule_) rule.selectors = selectorGroup(token);
      return true;
    }
  }

  // The block after a "{", up to its first "}" or the end of the text. False when its text
  // is empty: such a block makes no rule.
  bool blockPiece(RuleText& rule) {
    bool any = false, inValue = false, hasValue = false;
    DeclarationText current;
    current.begin = kNone;
    auto finish = [&](std::size_t last) {
      if (current.begin != kNone) {
        current.end = last + 1;
        current.complete = !current.property.empty() && hasValue;
        rule.declarations.push_back(current);
      }
      current = DeclarationText();
      current.begin = kNone;
      inValue = hasValue = false;
    };
    std::size_t last = kNone;  // the last character of the declaration, blanks aside
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '}') {
      skipComments();
      if (pos_ >= text_.size()) break;
      const char raw = text_[pos_];
      const char c = asRead(raw);
      if (!isControl(c)) {
        any = true;
        if (c != ' ' && c != '}') {
          if (current.begin == kNone) current.begin = pos_;
          last = pos_;
        }
        if (c == ':') inValue = true;
        if (!inValue && isNameChar(c)) current.property.push_back(lowered(c));
        if (inValue && isValueChar(c)) hasValue = true;
        if (c == ';') finish(pos_);
      }
      if (raw != '}') ++pos_;
    }
    if (current.begin != kNone) finish(last);
    if (pos_ < text_.size()) ++pos_;
    rule.end = pos_;
    return any;
  }

  // An at-rule's block, passed over whole: to the "}" that balances its "{", braces in comments
  // and quoted strings not counted, or to the end of the text.
  void skipAtRuleBlock() {
    for (int depth = 1; pos_ < text_.size() && depth > 0;) {
      const char c = text_[pos_];
      if (at(pos_, "/*")) {
        skipComments();
      } else if (c == '"' || c == '\'') {
        for (++pos_; pos_ < text_.size() && text_[pos_] != c && !isLineBreak(text_[pos_]); ++pos_)
          if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) ++pos_;
        if (pos_ < text_.size() && text_[pos_] == c) ++pos_;
      } else {
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        ++pos_;
      }
    }
  }

  // The selector texts of a group, each normalised as the reader does. A comma inside
  // brackets, parentheses or a quoted string separates nothing.
  static std::vector<std::string> selectorGroup(const std::string& token) {
    std::vector<std::string> selectors;
    std::string part;
    int parentheses = 0, brackets = 0;
    char quote = 0;
    for (std::size_t i = 0; i <= token.size(); ++i) {
      const bool outside = parentheses == 0 && brackets == 0 && quote == 0;
      if (i < token.size() && (token[i] != ',' || !outside)) {
        const char c = token[i];
        part.push_back(c);
        if (quote != 0) {
          if (c == '\\' && i + 1 < token.size()) {
            part.push_back(token[++i]);
          } else if (c == quote) {
            quote = 0;
          }
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else {
          parentheses += c == '(' ? 1 : c == ')' && parentheses > 0 ? -1 : 0;
          brackets += c == '[' ? 1 : c == ']' && brackets > 0 ? -1 : 0;
        }
        continue;
      }
      if (!part.empty()) selectors.push_back(normalised(part));
      part.clear();
    }
    return selectors;
  }

  // Trimmed, every run of blanks cut to its first character, and no blank on either side of
  // ">" and "+".
  static std::string normalised(const std::string& text) {
    if (text.size() < 2) return text;
    const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\n\v\f\r");
    std::string collapsed;
    for (std::size_t i = first; i <= last; ++i) {
      if (i > first && isBlank(text[i]) && isBlank(text[i - 1])) continue;
      collapsed.push_back(text[i]);
    }
    auto combinator = [](char c) { return c == '>' || c == '+'; };
    std::string out;
    for (std::size_t i = 0; i < collapsed.size(); ++i) {
      const char c = collapsed[i];
      const bool beforeCombinator = i + 1 < collapsed.size() && combinator(collapsed[i + 1]);
      const bool afterCombinator = i > 0 && combinator(collapsed[i - 1]);
      if (isBlank(c) && (beforeCombinator || afterCombinator)) continue;
      out.push_back(c);
    }
    return out;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool atRule_ = false;  // the last text in front of a block held an "@"
};

}  // namespace

std::vector<RuleText> splitRules(std::string_view text) { return Cutter(text).rules(); }

}  // namespace orvtool
