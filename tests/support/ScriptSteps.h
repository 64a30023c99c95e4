#pragma once
// Pieces of the host's session scripts for end-to-end tests that splice a game's own script into
// a longer walk, and the popups such a walk showed.
#include "engine/base/Json.h"
#include "tests/support/HostRun.h"

#include <json/json.h>

#include <string>
#include <vector>

namespace eng {
namespace test {

// The steps of host/sessions/<name>, in order; none when the file is missing or not a list.
inline std::vector<Json::Value> scriptSteps(const std::string& name) {
    Json::Value steps;
    if (!eng::parseJson(sessionFile(name), steps) || !steps.isArray()) return {};
    std::vector<Json::Value> out;
    for (const Json::Value& step : steps) out.push_back(step);
    return out;
}

// A step as one line of JSON text, as a script list joins them.
inline std::string stepText(const Json::Value& step) {
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, step);
}

// The class of every popup the run showed, waiting overlays included, in order.
inline std::vector<std::string> popupClasses(const HostRun& r) {
    std::vector<std::string> out;
    for (const Json::Value& e : r.events("popup"))
        if (e["class"].isString()) out.push_back(e["class"].asString());
    return out;
}

} // namespace test
} // namespace eng
