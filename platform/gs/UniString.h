// GS::UniString of the host's GSRoot: a UTF-16 text. The stand-in keeps the units in a
// standard string; conversion to and from UTF-8 is the add-on's business.
#pragma once

#include <string>

namespace GS {

class UniString {
public:
    UniString() = default;
    explicit UniString(const char16_t* units) : units_(units ? units : u"") {}
    explicit UniString(std::u16string units) : units_(std::move(units)) {}

    const std::u16string& ToUStr() const { return units_; }
    // The text as UTF-8 (GSRoot's CC_UTF8 conversion); an unpaired surrogate becomes U+FFFD.
    std::string ToUtf8() const;
    // UTF-8 text as a Unicode string; a malformed sequence becomes U+FFFD.
    static UniString FromUtf8(const std::string& utf8);
    size_t GetLength() const { return units_.size(); }
    bool IsEmpty() const { return units_.empty(); }

    friend bool operator==(const UniString&, const UniString&) = default;

private:
    std::u16string units_;
};

}  // namespace GS
