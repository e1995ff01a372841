// Test helper: a stand-in for any host or engine function that fails with an exception,
// for the tests of the entry points' failure rule. Throwing<decltype(table.f)>::Call has
// the signature of the function pointer `f` and throws std::runtime_error(kThrownText).
#pragma once

#include <stdexcept>

namespace tsltest {

inline constexpr const char* kThrownText = "the stand-in failed on purpose";

template <class F>
struct Throwing;

template <class R, class... A>
struct Throwing<R (*)(A...)> {
    static R Call(A...) { throw std::runtime_error(kThrownText); }
};

}  // namespace tsltest
