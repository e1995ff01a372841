// A failure to read or to run a GDL script, at a place in its text.
#pragma once

#include <string>

namespace gdl {

// Line and column count from 1; the column counts bytes.
struct Position {
    int line = 0;
    int column = 0;
};

struct Error {
    std::string script;
    Position position;
    std::string message;

    // "script:line:column: message"
    std::string Text() const;
};

}  // namespace gdl
