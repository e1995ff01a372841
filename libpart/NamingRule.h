// Naming templates: texts in which "%" encloses the placeholders "LibObjectName" and
// "MaterialName"; they name library-part folders, texture folders and host materials.
#pragma once

#include <string>

namespace NamingRule {

// The template with its placeholders replaced; an unknown placeholder is dropped with
// its percent signs. Empty when there is no item (itemName null).
std::string ExpandName(const std::string* itemName, const std::string& templateText, const std::string& materialName);

// For any item with a name operation; a null item gives an empty text.
template <class ItemT>
std::string Expand(const ItemT* item, const std::string& templateText, const std::string& materialName)
{
    if (!item) return {};
    const std::string name = item->GetName();
    return ExpandName(&name, templateText, materialName);
}

}  // namespace NamingRule
