// archiCad::ui::UIPage, its least form until the page framework exists: a page's name, its
// dialog title and the text it shows, and the controls a user can press on it.
#pragma once

#include <string>
#include <utility>

namespace archiCad::ui {

class UIPage {
public:
    UIPage(std::string pageName, std::string title) : pageName_(std::move(pageName)), title_(std::move(title)) {}
    virtual ~UIPage() = default;
    UIPage(const UIPage&) = delete;
    UIPage& operator=(const UIPage&) = delete;

    const std::string& PageName() const { return pageName_; }
    const std::string& Title() const { return title_; }
    // What the page shows as text; empty for a page of controls only.
    virtual std::string Text() const { return {}; }
    // A control of the page was pressed; unknown names do nothing.
    virtual void OnControl(const std::string& controlName) { (void)controlName; }

private:
    std::string pageName_, title_;
};

}  // namespace archiCad::ui
