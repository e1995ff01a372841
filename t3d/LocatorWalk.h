// A walk over a locator hierarchy that stays safe when the links loop back or nest deeper
// than the stack allows.
#pragma once

#include <unordered_set>
#include <utility>
#include <vector>

#include "t3d/Locator.h"

namespace t3d {

// Visits `root` and then, depth first, parents before children in link order, every
// locator reachable through the children links, each once and without recursion.
// `visit`(locator, state) may change its copy of the state, which each child then gets
// a copy of; it answers false to leave the locator's children out.
template <class State, class Visit>
void WalkLocators(const Locator& root, State state, Visit visit)
{
    std::vector<std::pair<const Locator*, State>> pending;
    pending.emplace_back(&root, std::move(state));
    std::unordered_set<const Locator*> visited;
    while (!pending.empty()) {
        auto [locator, current] = std::move(pending.back());
        pending.pop_back();
        if (!visited.insert(locator).second || !visit(*locator, current)) {
            continue;
        }
        const std::vector<Locator*> children = locator->GetChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (*child != nullptr && !visited.contains(*child)) {
                pending.emplace_back(*child, current);
            }
        }
    }
}

}  // namespace t3d
