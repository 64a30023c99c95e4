#pragma once
// Named actions that the headless host can run in the library (the "open" step of a host
// script): a seam through which a scripted session reaches a screen that no button of the game
// opens yet. The host build registers the game's actions when it sets up; the registry knows
// only their names.
// Main thread only.
#include <functional>
#include <string>

namespace eng {
class HostActions {
public:
    // True when the action did what it names.
    typedef std::function<bool()> Action;

    // Registers (or replaces) the action under the name.
    static void add(const std::string& name, Action action);
    // Runs the named action; false for an unknown name or a failed action.
    static bool run(const std::string& name);
};

} // namespace eng
