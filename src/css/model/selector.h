#pragma once
// Selectors are identified by their text; the class only tells the SelectorKind.
#include <memory>
#include <string>
#include <vector>

namespace orv::css {

enum class SelectorKind { Selector = 0, Simple = 1, Wildcard = 2, Dot = 3, Hash = 4 };

class Selector {
 public:
  virtual ~Selector() = default;
  virtual const std::string& text() const = 0;
  virtual bool matches(const Selector* other) const = 0;
  virtual SelectorKind kind() const = 0;
};

class SimpleSelector : public Selector {
 public:
  explicit SimpleSelector(std::string text) : text_(std::move(text)) {}
  const std::string& text() const override { return text_; }
  bool matches(const Selector* other) const override { return other != nullptr && text() == other->text(); }
  SelectorKind kind() const override { return SelectorKind::Simple; }

 protected:
  // The element part for the dot and hash selectors.
  const std::string& elementPart() const { return text_; }

 private:
  std::string text_;
};

class WildcardSelector : public SimpleSelector {
 public:
  WildcardSelector() : SimpleSelector("*") {}
  SelectorKind kind() const override { return SelectorKind::Wildcard; }
};

// element part + separator + name; the element part may be empty.
template <char Separator, SelectorKind Kind>
class QualifiedSelector : public SimpleSelector {
 public:
  QualifiedSelector(std::string element, std::string name)
      : SimpleSelector(std::move(element)), name_(std::move(name)), fullText_(elementPart() + Separator + name_) {}
  const std::string& text() const override { return fullText_; }
  SelectorKind kind() const override { return Kind; }
  const std::string& element() const { return elementPart(); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::string fullText_;
};

using DotSelector = QualifiedSelector<'.', SelectorKind::Dot>;
using HashSelector = QualifiedSelector<'#', SelectorKind::Hash>;

using SelectorList = std::vector<std::unique_ptr<Selector>>;

}  // namespace orv::css
