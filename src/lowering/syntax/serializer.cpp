/*
 * Appends pieces of CSS to the caller's string after what it already holds; a token goes out by
 * its source, escapes as written.
 */
#include "lowering/syntax/serializer.h"

namespace orv::lowering {

void serialize(ComponentRange values, std::string& out) { out += values.source(); }
void serializeToken(const Token& token, std::string& out) { out += token.source; }
void serializeIdentifier(std::string_view name, std::string& out) { out += name; }
void serializeString(std::string_view text, std::string& out) {
  out += '"';
  out += text;
  out += '"';
}

}  // namespace orv::lowering
