#pragma once
// The conversions that fill one record from its style, in the order the import driver
// calls them. Each writes header fields with their mask bits and appends items.
#include "import/style_conversion.h"

namespace orv::import {

// Alignment, break and widow bits, line height; without the table flag also the first-line
// indent, the frame and the layout group; then white-space.
void convertParagraph(StyleConversion& conversion);
// Margins, width, height, position, offsets, float.
void convertLayout(StyleConversion& conversion);
// The list type and its numbering attributes.
void convertList(StyleConversion& conversion);
// Font family, size, weight and style, text decoration, colours and the colour's alpha.
void convertCharacter(StyleConversion& conversion);
// The page-break-before and page-break-after items.
void convertPageBreaks(StyleConversion& conversion);
// The z-index item, then the opacity item.
void convertStacking(StyleConversion& conversion);

}  // namespace orv::import
