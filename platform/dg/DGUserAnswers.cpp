// The installed answers of the stand-in host.
#include "platform/dg/DGUserAnswers.h"

namespace dg {

UserAnswers& InstalledUserAnswers()
{
    static UserAnswers answers;
    return answers;
}

}  // namespace dg
