#pragma once
// The import driver: one StyleRecord for every selector text of the style sheet, named by
// the text and filled from everything the sheet declares for it.
#include "css/model/stylesheet.h"
#include "import/record_writer.h"
#include "import/style_conversion.h"
#include "import/style_names.h"

namespace orv::import {

// Every selector of every rule, in order; a name already written produces nothing again.
void importStyles(css::Stylesheet& stylesheet, StyleNames& names, RecordWriter& writer);
// Fills the record under construction from the style of its name, which has entries.
void convertAttributes(StyleConversion& conversion);

}  // namespace orv::import
