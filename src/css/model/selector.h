#pragma once
// Selectors are identified by their text; the class only tells the SelectorKind.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "css/model/cell_pool.h"

namespace orv::css {

enum class SelectorKind { Selector = 0, Simple = 1, Wildcard = 2, Dot = 3, Hash = 4 };

// Selectors come from the cell pool: a style sheet holds many of them.
class Selector : public cells::Pooled {
 public:
  virtual ~Selector() = default;
  virtual const std::string& text() const = 0;
  virtual SelectorKind kind() const = 0;
};

class SimpleSelector : public Selector {
 public:
  explicit SimpleSelector(std::string text) : text_(std::move(text)) {}
  const std::string& text() const override { return text_; }
  SelectorKind kind() const override { return SelectorKind::Simple; }

 private:
  std::string text_;
};

class WildcardSelector : public SimpleSelector {
 public:
  WildcardSelector() : SimpleSelector("*") {}
  SelectorKind kind() const override { return SelectorKind::Wildcard; }
};

// element part + separator + name; the element part may be empty. The full text is kept once,
// the element part and the name are its two sides of the separator.
template <char Separator, SelectorKind Kind>
class QualifiedSelector : public SimpleSelector {
 public:
  QualifiedSelector(std::string_view element, std::string_view name)
      : SimpleSelector(Joined(element, name)), elementSize_(element.size()) {}
  SelectorKind kind() const override { return Kind; }
  std::string_view element() const { return std::string_view(text()).substr(0, elementSize_); }
  std::string_view name() const { return std::string_view(text()).substr(elementSize_ + 1); }

 private:
  static std::string Joined(std::string_view element, std::string_view name) {
    std::string full;
    full.reserve(element.size() + 1 + name.size());
    full.append(element).append(1, Separator).append(name);
    return full;
  }

  std::size_t elementSize_;
};

using DotSelector = QualifiedSelector<'.', SelectorKind::Dot>;
using HashSelector = QualifiedSelector<'#', SelectorKind::Hash>;

static_assert(sizeof(DotSelector) <= cells::kCellBytes && sizeof(HashSelector) <= cells::kCellBytes,
              "a selector fits a cell of the pool");

using SelectorList = std::vector<std::unique_ptr<Selector>>;

}  // namespace orv::css
