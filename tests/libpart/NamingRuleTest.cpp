// Naming templates.
#include <gtest/gtest.h>

#include "libpart/NamingRule.h"

namespace {

struct Named {
    std::string name;
    std::string GetName() const { return name; }
};

TEST(NamingRule, PlaceholdersAreReplacedAndUnknownOnesDropped)
{
    const Named chair{"Chair"};
    // Splitting at the percent signs makes every second piece a tag. "%%LibObjectName%%" gives two
    // empty tags with LibObjectName as plain text between them, so the name is kept and not
    // replaced.
    struct {
        const char* templateText;
        const char* expanded;
    } cases[] = {
        {"%LibObjectName%_%MaterialName%", "Chair_Oak"},
        {"Texture", "Texture"},
        {"%LibObjectName%", "Chair"},
        {"a%Other%b", "ab"},
        {"x%", "x"},
        {"%%", ""},
        {"%Size%", ""},
        {"abc%def", "abc"},  // the trailing piece counts as a tag
        {"%libobjectname%", ""},
        {"%%LibObjectName%%", "LibObjectName"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamingRule::Expand(&chair, c.templateText, "Oak"), c.expanded) << c.templateText;
    // The cast gives the null pointer a type. Without an object even a template that has no
    // placeholder expands to nothing.
    EXPECT_EQ(NamingRule::Expand(static_cast<const Named*>(nullptr), "Texture", "Oak"), "");
}

}  // namespace
