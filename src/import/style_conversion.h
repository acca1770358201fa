#pragma once
// The state of converting one style into one record: where its values come from (the
// merged declarations of its name) and where they go (the record's header and items).
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "css/model/stylesheet.h"
#include "import/property_set.h"
#include "import/record_writer.h"

namespace orv::import {

// One row of a keyword table: the host's code for a value keyword.
struct KeywordCode {
  css::ValueId keyword;
  std::uint32_t code;
};

std::optional<std::uint32_t> codeFor(css::ValueId keyword, std::span<const KeywordCode> table);

class StyleConversion {
 public:
  // A style and every declaration of its name; the record must have been begun on the writer.
  // wideText is storage for texts in UTF-16, kept by the caller from style to style so that
  // it soon has room enough for any.
  StyleConversion(RecordWriter& writer, const css::ResolvedStyle& style, const css::DeclarationRefs& declarations,
                  std::u16string& wideText);

  const css::ResolvedStyle& style() const { return style_; }
  // The merged value of a property; the empty text when the style has none.
  std::string_view value(css::PropertyId property) const {
    checkRead(property);
    return style_.valueOf(property);
  }
  // The value as a keyword, matched exactly; 0 when it is none.
  css::ValueId keyword(css::PropertyId property) const;
  // Every declaration of the name, unmerged, in the order written; for a conversion outside
  // any guard.
  const css::DeclarationRefs& declarations() const {
    checkReads(nullptr);
    return declarations_;
  }
  // The same for a guarded conversion, which reads the properties given from them.
  const css::DeclarationRefs& declarationsReading(const PropertySet& properties) const {
    checkReads(&properties);
    return declarations_;
  }

  // Passes over a conversion of a few properties at once: false when the style has a value
  // for none of them. A property the conversion reads but leaves out of its guard would go
  // unconverted in a style that has only it, so a debug build checks, for as long as the
  // guard lasts, that every property read is one of them.
  class [[nodiscard]] Guard {
   public:
    Guard(StyleConversion& conversion, const PropertySet& properties)
        : declaresAny_(conversion.declared_.intersects(properties)) {
#ifndef NDEBUG
      // A copy of its own, as the caller's set may be a temporary.
      conversion_ = &conversion;
      properties_ = properties;
      outer_ = std::exchange(conversion.guard_, &properties_);
#endif
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
#ifndef NDEBUG
    ~Guard() { conversion_->guard_ = outer_; }
#endif
    explicit operator bool() const { return declaresAny_; }

   private:
    bool declaresAny_;
#ifndef NDEBUG
    StyleConversion* conversion_;
    PropertySet properties_;
    const PropertySet* outer_;
#endif
  };
  Guard guard(const PropertySet& properties) { return Guard(*this, properties); }
  // The properties of the declarations: every property the style has a value for, and maybe
  // some whose value is empty.
  const PropertySet& declared() const { return declared_; }
  // Storage for a conversion's UTF-16 text; what it holds is of no use to the next one.
  std::u16string& wideText() { return wideText_; }

  // Set for table-like styles: their borders and padding go to the cell block.
  bool tableDisplay = false;

  // The record's header where it lies; valid until the next item is appended.
  record::HeaderPlace header() { return writer_.recordHeader(); }
  // Header fields, each with the mask bit that says it is set. A 16-bit field takes the low
  // 16 bits of the value.
  void writeParaWord(std::size_t offset, std::int64_t value, std::uint32_t paraBit);
  void writeParaByte(std::size_t offset, std::uint8_t value, std::uint32_t paraBit);
  void writeCharWord(std::size_t offset, std::int64_t value, std::uint32_t charBit);
  void writeCharByte(std::size_t offset, std::uint8_t value, std::uint32_t charBit);
  void writeCharLong(std::size_t offset, std::uint32_t value, std::uint32_t charBit);
  void markChar(std::uint32_t charBit);

  // Attribute items: a head of itemSize, itemKind, itemValue and payloadType, then the payload.
  void appendItem(std::uint32_t itemKind, std::uint32_t itemValue, std::uint32_t payloadType, const void* payload,
                  std::size_t payloadBytes);
  // A code item: head only, the code as the value.
  void appendCodeItem(std::uint32_t itemKind, std::uint32_t code);
  // A 32-bit signed payload; the value tells its unit.
  void appendIntItem(std::uint32_t itemKind, std::uint32_t itemValue, std::int32_t payload);
  // One unsigned byte of payload.
  void appendByteItem(std::uint32_t itemKind, std::uint8_t payload);
  // A code item for the property's keyword, when the table has a code for it.
  void appendKeywordItem(std::uint32_t itemKind, css::PropertyId property, std::span<const KeywordCode> table);

 private:
#ifndef NDEBUG
  void checkRead(css::PropertyId property) const {
    assert((guard_ == nullptr || guard_->includes(PropertySet{property})) &&
           "a guarded conversion reads a property its guard leaves out");
  }
  void checkReads(const PropertySet* properties) const {
    assert((guard_ == nullptr || (properties != nullptr && guard_->includes(*properties))) &&
           "a guarded conversion reads properties its guard leaves out");
  }
  const PropertySet* guard_ = nullptr;  // the innermost guard that lasts
#else
  void checkRead(css::PropertyId) const {}
  void checkReads(const PropertySet*) const {}
#endif

  RecordWriter& writer_;
  const css::ResolvedStyle& style_;
  const css::DeclarationRefs& declarations_;
  PropertySet declared_;  // the properties of the declarations
  std::u16string& wideText_;
};

}  // namespace orv::import
