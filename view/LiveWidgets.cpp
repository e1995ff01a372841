// The table outlives every widget: it is made by the first widget built, so static
// destruction takes it down after the last one.
#include "view/LiveWidgets.h"

#include <mutex>
#include <unordered_map>

namespace tegl::LiveWidgets {

namespace {

struct Table {
    std::mutex mutex;  // guards everything below; widgets are built on any thread
    WidgetHandle lastHandle = 0;
    std::unordered_map<WidgetHandle, tgl::Widget*> widgets;
};

Table& TheTable()
{
    static Table table;
    return table;
}

}  // namespace

WidgetHandle Enter(tgl::Widget* widget)
{
    Table& table = TheTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const WidgetHandle handle = ++table.lastHandle;
    table.widgets.emplace(handle, widget);
    return handle;
}

void Leave(WidgetHandle handle)
{
    Table& table = TheTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    table.widgets.erase(handle);
}

tgl::Widget* Find(WidgetHandle handle)
{
    Table& table = TheTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.widgets.find(handle);
    return found == table.widgets.end() ? nullptr : found->second;
}

}  // namespace tegl::LiveWidgets
