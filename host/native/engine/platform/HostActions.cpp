/*
 * Keeps callable actions by name in one process-wide table and passes back the result of the one
 * asked for.
 */
#include "host/native/engine/platform/HostActions.h"

#include "engine/platform/Log.h"

#include <map>

namespace eng {
namespace {
std::map<std::string, HostActions::Action>& actions() {
    static std::map<std::string, HostActions::Action> table;
    return table;
}
} // namespace

void HostActions::add(const std::string& name, Action action) { actions()[name] = std::move(action); }

bool HostActions::run(const std::string& name) {
    auto it = actions().find(name);
    // An action registered empty counts as unknown, since calling an empty std::function throws.
    if (it == actions().end() || !it->second) {
        log("[W] HostActions - no action \"%s\"", name.c_str());
        return false;
    }
    return it->second();
}

} // namespace eng
