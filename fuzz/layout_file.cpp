// Fuzz target of layout files: any bytes as a page's user layout file, loaded into a page
// with every control class registered (its tree bound to a control's members and laid out)
// and as a dialog's user layout file, each saved, loaded from the saved file and saved
// again: the second save must give the bytes of the first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIPage.h"
#include "Src/ClassRegistration.h"
#include "tclass/ClassInfo.h"
#include "tests/common/TempFolder.h"

namespace {

using archiCad::ui::UIControl;
using archiCad::ui::UIDialog;
using archiCad::ui::UIPage;

const tsltest::TempFolder& Folder()
{
    static const tsltest::TempFolder folder;
    return folder;
}

std::string ReadBytes(const std::string& name)
{
    std::ifstream in(Folder().Host() + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A page whose controls may bind to the members of a control, as the layout editor's do.
struct FuzzPage : UIPage {
    FuzzPage() : UIPage("fuzz", "Fuzz")
    {
        bindables.AddClass(UIControl::StaticClassInfo().dress);
        bindables.AddInstance(&edited);
        SetLayoutSources(Folder().Path("page.LAYOUT"), "", nullptr, 0);
    }
    UIControl edited;
};

std::string PageSavedAfterLoading()
{
    FuzzPage page;
    page.LoadLayout();
    page.RefreshBoundValues(false);
    page.LayoutItems(400, 300);
    if (!page.SaveLayout(true, false)) std::abort();
    return ReadBytes("page.LAYOUT");
}

std::string DialogSavedAfterLoading()
{
    UIDialog dialog;
    dialog.SetLayoutSources(Folder().Path("dialog.LAYOUT"), "", nullptr, 0);
    dialog.LoadLayout();
    if (!dialog.SaveLayout(true, false)) std::abort();
    return ReadBytes("dialog.LAYOUT");
}

void WriteInput(const std::string& name, const uint8_t* data, size_t size)
{
    std::ofstream(Folder().Host() + "/" + name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Two saves that differ show both before the run stops.
void ExpectSame(const std::string& first, const std::string& second)
{
    if (first == second) return;
    std::fprintf(stderr, "first save:\n%s\nsecond save:\n%s\n", first.c_str(), second.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInput("page.LAYOUT", data, size);
    const std::string page = PageSavedAfterLoading();
    ExpectSame(page, PageSavedAfterLoading());

    WriteInput("dialog.LAYOUT", data, size);
    const std::string dialog = DialogSavedAfterLoading();
    ExpectSame(dialog, DialogSavedAfterLoading());
    return 0;
}
