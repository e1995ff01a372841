// The built-in layout tables of the editor pages are in the form the layout writer gives:
// a page built from its table writes the table's lines back, so that a layout saved from
// the layout editor differs from the built-in one only where the developer changed it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/LayoutSourceFolder.h"
#include "Src/ClassRegistration.h"
#include "Src/PageAbout.h"
#include "Src/PageBrowser.h"
#include "Src/PageUpdate.h"
#include "tclass/ClassInfo.h"
#include "tclass/TextFormat.h"
#include "tests/common/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

TEST(PageLayoutTables, APageBuiltFromItsTableWritesTheTableBack)
{
    plugin::RegisterClasses();
    ASSERT_TRUE(tclass::ClassInfo::NumberAll(0, 0));
    archiCad::ui::SetLayoutSourceFolder({});  // no developer folder: the built-in tables
    // The browser page keeps its state in the data folder: the test's own.
    const tsltest::TempFolder documents;
    setenv("TSL_DOCUMENTS_FOLDER", documents.Host().c_str(), 1);
    const struct {
        const char* page;
        std::function<std::unique_ptr<archiCad::ui::UIPage>()> make;
    } cases[] = {
        {"About", [] { return std::make_unique<ui::PageAbout>("about", "Tessaline - About"); }},
        {"Browser", [] { return std::make_unique<ui::PageBrowser>("browser", "Tessaline - Browser"); }},
        {"Update",
         [] {
             return std::make_unique<ui::PageUpdate>("update", "Tessaline - Check for Updates", "3.0.19",
                                                     "Version 3.0.19\nfix A");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const std::unique_ptr<archiCad::ui::UIPage> page = c.make();
        ASSERT_NE(page->embeddedLines, nullptr);
        const Lines table(page->embeddedLines, page->embeddedLines + page->embeddedLineCount);
        Lines written;
        tclass::WriteText(tclass::Class::MakeHandle(&page->root), written, "");
        EXPECT_EQ(written, table);
    }
}

}  // namespace
