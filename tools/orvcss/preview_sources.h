#pragma once
// The two inputs of the preview. A style sheet is imported, and each record is shown beside
// the source rules that name it, their declarations marked kept or dropped. A document block
// is exported, and each of its styles is shown beside the rule export wrote for it.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "orvcss/host.h"
#include "orvcss/preview_page.h"

namespace orvtool {

PreviewPage previewOfStyleSheet(Host& host, const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
PreviewPage previewOfDocument(Host& host, const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace orvtool
