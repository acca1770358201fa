#include "lowering/syntax/tokenizer.h"

namespace orv::lowering {

Tokenizer::Tokenizer(std::string_view text, css::Arena& arena, TextEncoding encoding)
    : text_(text), arena_(&arena), encoding_(encoding) {}

Token Tokenizer::next() {
  Token token;
  token.source = text_.substr(text_.size());
  return token;
}

}  // namespace orv::lowering
