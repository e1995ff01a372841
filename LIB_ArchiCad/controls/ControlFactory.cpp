// The factory's list of control class names, in the order it compares them.
#include "LIB_ArchiCad/controls/ControlFactory.h"

#include <new>

#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "foundation/StringSearch.h"

namespace archiCad::ui {

namespace {

using Maker = UIControl* (*)(bool withComponents);

// Takes the flag only to fit the Maker signature. Create allocates without throwing, so a null
// passes through to the caller.
template <class T>
UIControl* Make(bool)
{
    return T::Create();
}

// Bypasses Create, which default-constructs and could not hand the flag to the constructor.
UIControl* MakeRollGroup(bool withComponents) { return new (std::nothrow) UIRollGroup(withComponents); }

struct Entry {
    const char* name;
    Maker make;
};

// A constant expression, so the table is ready even for calls made during static start-up. A new
// class needs a row here, or its name yields a plain UIControl.
constexpr Entry kClasses[] = {
    {"UIButton", &Make<UIButton>},
    {"UIPicture", &Make<UIPicture>},
    {"UILabel", &Make<UILabel>},
    {"UIOpenGL", &Make<UIOpenGL>},
    {"UICheck", &Make<UICheck>},
    {"UICheckButton", &Make<UICheckButton>},
    {"UIRadio", &Make<UIRadio>},
    {"UIRadioButton", &Make<UIRadioButton>},
    {"UISpin", &Make<UISpin>},
    {"UIPopUp", &Make<UIPopUp>},
    {"UIPopUp_Standard", &Make<UIPopUp_Standard>},
    {"UIListView", &Make<UIListView>},
    {"UITreeView", &Make<UITreeView>},
    {"UIListBox", &Make<UIListBox>},
    {"UIEdit", &Make<UIEdit>},
    {"UISlider", &Make<UISlider>},
    {"UIMaterial", &Make<UIMaterial>},
    {"UIPen", &Make<UIPen>},
    {"UIFill", &Make<UIFill>},
    {"UIRoll", &Make<UIRoll>},
    {"UIRollGroup", &MakeRollGroup},
    {"UIColor", &Make<UIColor>},
    {"UIGroup", &Make<UIGroup>},
    {"UISeparator", &Make<UISeparator>},
    {"UITab", &Make<UITab>},
    {"UIPopUpButton", &Make<UIPopUpButton>},
};

}  // namespace

std::unique_ptr<UIControl> CreateControlByClassName(const std::string& className, bool withComponents)
{
    // Whole names are compared, so "UICheck" does not catch "UICheckButton". When a listed class
    // cannot be allocated the result is null; the plain control below is only for names without a
    // row.
    for (const Entry& entry : kClasses)
        if (tutil::StrEquals(className, entry.name)) return std::unique_ptr<UIControl>(entry.make(withComponents));
    return std::unique_ptr<UIControl>(UIControl::Create());
}

}  // namespace archiCad::ui
