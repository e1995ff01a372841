// Error text.
#include "platform/host/gdl/Error.h"

namespace gdl {

// Formats a failure as one line, for example master:3:7: division by zero.
std::string Error::Text() const
{
    return script + ":" + std::to_string(position.line) + ":" + std::to_string(position.column) + ": " + message;
}

}  // namespace gdl
