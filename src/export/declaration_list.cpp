/*
 * Appends one property with its value text to a list, the declaration coming from the shared
 * factory.
 */
#include "css/model/stylesheet.h"
#include "export/style_declarations.h"

namespace orv::exporter {

void appendDeclaration(css::DeclarationList& declarations, css::PropertyId property, const std::string& value) {
  declarations.push_back(css::StyleFactory::instance().createDeclaration(property, &value));
}

}  // namespace orv::exporter
