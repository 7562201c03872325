/*
 * Expands the command list once more, into a compile-time table pairing each name with its member,
 * and searches it from the front to find a member's name.
 */
#include "ui/main/main_actions.h"

#include <array>

namespace corvane {

namespace {

#define CORVANE_MAIN_ACTION_ENTRY(name) MainActionName{#name, &MainActions::name},
constexpr std::array kNames{CORVANE_MAIN_ACTIONS(CORVANE_MAIN_ACTION_ENTRY)};
#undef CORVANE_MAIN_ACTION_ENTRY

}  // namespace

std::span<const MainActionName> mainActionNames() { return kNames; }

std::string_view nameOf(MainActionMember member) {
    for (const MainActionName& n : kNames)
        if (n.member == member) return n.name;
    return {};
}

}  // namespace corvane
