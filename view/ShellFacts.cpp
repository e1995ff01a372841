// The process's record of the shell's facts.
#include "view/ShellFacts.h"

namespace tegl {

ShellFacts& InstalledShellFacts()
{
    static ShellFacts facts;
    return facts;
}

}  // namespace tegl
