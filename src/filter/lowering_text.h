#pragma once
// The caller's CSS text as the lowering stage reads it, and the lowered text in the form the
// caller's text had: 8-bit text stays 8-bit (with its UTF-8 mark where it had one), UTF-16
// text comes back as UTF-16 in the same byte order, behind its mark.
#include <string>
#include <string_view>

#include "filter/caller_text.h"
#include "lowering/lower_style_sheet.h"

namespace orv {

struct LoweringText {
  TextForm form = TextForm::Ansi;
  std::string text;  // 8-bit: ANSI as it stands, UTF-8 for every other form, without a mark
  lowering::TextEncoding encoding() const {
    return form == TextForm::Ansi ? lowering::TextEncoding::ansi() : lowering::TextEncoding::utf8();
  }
};

// Checks as import does, in its order: Failed when outputBlock cannot be read and written for
// a handle, BadInput for a null, unreadable or empty text.
LoweringText readLoweringText(const void* cssText, void** outputBlock);

// The bytes a caller receives: the text in `form` and its terminating zero (unit).
std::string inCallerForm(std::string_view lowered, TextForm form);

}  // namespace orv
