#pragma once
// The two inputs of the preview. A style sheet is imported, and each record is shown beside
// the source rules that name it, their declarations marked kept or dropped. A document block
// is exported, and each of its styles is shown beside the rule export wrote for it.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "orvcss/host.h"
#include "orvcss/output_file.h"
#include "orvcss/preview_page.h"

namespace orvtool {

// Writes the page of a style sheet's records (the text as the filter reads it, filterText).
void previewStyleSheet(Host& host, const std::filesystem::path& path, std::vector<std::uint8_t> text, OutputFile& out);
// Writes the page of a document block's styles.
void previewDocument(Host& host, const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                     OutputFile& out);

}  // namespace orvtool
