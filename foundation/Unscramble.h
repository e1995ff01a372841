// tutil::Unscramble: the program's own byte substitution for the few texts it
// keeps scrambled. Its own inverse: Unscramble(Unscramble(t)) == t.
#pragma once

#include <string>

namespace tutil {

std::string Unscramble(const std::string& text);

}  // namespace tutil
