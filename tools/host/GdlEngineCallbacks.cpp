// The engine's calls of a script run, over the GDL extension module's function table.
#include "tools/host/GdlEngineCallbacks.h"

#include <utility>

namespace tessaline_host {

namespace {

// The values as the extension takes them; texts point into `texts`, which outlives the call.
std::vector<GDLExtensionValue> ExtensionValues(const std::vector<gdl::Value>& values, std::vector<std::string>& texts)
{
    // Room for one text per value is reserved up front because each stored c_str() points into an
    // element of `texts`. If push_back had to reallocate, the strings would move and the pointers
    // already put into `converted` would dangle.
    texts.reserve(values.size());
    std::vector<GDLExtensionValue> converted;
    for (const gdl::Value& value : values) {
        GDLExtensionValue v;
        if (const std::string* text = std::get_if<std::string>(&value)) {
            texts.push_back(*text);
            v.kind = GDLArg_Text;
            v.text = texts.back().c_str();
        } else {
            v.kind = GDLArg_Real;
            v.real = std::get<double>(value);
        }
        converted.push_back(v);
    }
    return converted;
}

}  // namespace

// The extension table and the output interface are kept by pointer and reference, so both must
// outlive this object.
GdlEngineCallbacks::GdlEngineCallbacks(const GDLExtensionFunctions* extension, std::string partFileName,
                                       const GDLOutputInterface& output)
    : extension_(extension), partFileName_(std::move(partFileName)), output_(output)
{
}

int32_t GdlEngineCallbacks::Open(const std::string& filter, const std::string& fileName, const std::string& parameters)
{
    // The comparison is exact, case included, and a null table takes the same way out, so the
    // script sees one kind of failure.
    if (extension_ == nullptr || filter != extension_->name) {
        failure_ = "no GDL extension \"" + filter + "\" is loaded";
        return -1;
    }
    const int32_t channel = extension_->open(fileName.c_str(), parameters.c_str());
    // The reason is fetched right after the failing call, and a success clears it, so Failure()
    // speaks of the latest OPEN or OUTPUT.
    failure_ = channel < 0 ? extension_->failure() : "";
    return channel;
}

bool GdlEngineCallbacks::Output(int32_t channel, const gdl::Value& record, const gdl::Value& field,
                                const std::vector<gdl::Value>& values)
{
    if (extension_ == nullptr) {
        failure_ = "no GDL extension is loaded";
        return false;
    }
    // Record and field lead the list, so values {a, b} reach the extension as four entries:
    // record, field, a, b.
    std::vector<gdl::Value> all = {record, field};
    all.insert(all.end(), values.begin(), values.end());
    std::vector<std::string> texts;
    const std::vector<GDLExtensionValue> converted = ExtensionValues(all, texts);
    const TRANMAT identity;
    // The call record, the matrix and the texts are locals, so the pointers handed over hold until
    // this method returns.
    GDLExtensionCall call;
    call.output = &output_;
    call.transformation = &identity;
    const int32_t answer = extension_->output(channel, converted.data(), converted.size(), &call);
    failure_ = answer < 0 ? extension_->failure() : "";
    // A positive answer is counted but still reported as success. With answers 0, 1 and -1 the
    // returns are true, true and false, and `unanswered` grows by one.
    if (answer > 0) ++unanswered;
    return answer >= 0;
}

void GdlEngineCallbacks::Close(int32_t channel)
{
    if (extension_ != nullptr) extension_->close(channel);
}

std::vector<gdl::Value> GdlEngineCallbacks::Request(const std::string& name, const gdl::Value&, size_t)
{
    // Upper-casing makes the name match in whatever case the script writes it; any other request
    // gets an empty list.
    if (gdl::Upper(name) == "NAME_OF_MACRO") return {partFileName_};
    return {};
}

std::optional<gdl::Value> GdlEngineCallbacks::LibraryGlobal(const std::string&, const std::string&)
{
    return std::nullopt;
}

}  // namespace tessaline_host
