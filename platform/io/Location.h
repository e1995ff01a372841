// IO::Location and IO::Name of the host's InputOutput library. A location holds a path
// in the program's form ("\" separators, drive letters); the stand-in maps it onto the
// Linux file system only when a file or folder is opened.
#pragma once

#include "platform/gs/UniString.h"

namespace IO {

class Name {
public:
    Name() = default;
    explicit Name(const GS::UniString& text) : text_(text) {}
    const GS::UniString& ToString() const { return text_; }

private:
    GS::UniString text_;
};

class Location {
public:
    Location() = default;
    explicit Location(const GS::UniString& path) : path_(path) {}

    // The path as the location holds it.
    const GS::UniString& ToPath() const { return path_; }
    bool IsEmpty() const { return path_.IsEmpty(); }
    // Appends one local name below the location.
    void AppendToLocal(const Name& name);

    friend bool operator==(const Location&, const Location&) = default;

private:
    GS::UniString path_;
};

}  // namespace IO
