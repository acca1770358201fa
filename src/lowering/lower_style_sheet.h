#pragma once
// The lowering stage: CSS text as style sheets are written today, to CSS text that the
// filter's reader reads as the stage means it, for a printed A4 portrait page.
#include <string>
#include <string_view>

#include "lowering/declaration_fate.h"
#include "lowering/syntax/tokenizer.h"

namespace orv::lowering {

// `encoding` says how decoded escapes are written (the text itself is read byte by byte).
// An observer, where given, is told the fate of each declaration.
std::string lowerStyleSheet(std::string_view css, TextEncoding encoding, DeclarationObserver* observer = nullptr);

}  // namespace orv::lowering
