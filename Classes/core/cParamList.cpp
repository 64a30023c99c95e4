/*
 * Gathers a request's text values by key and turns them into JSON text. add fills the map, getJson
 * copies it into an object, and getJsonString does so over a fresh value and hands it to
 * styledText.
 */
#include "Classes/core/cParamList.h"
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

void cParamList::add(const std::string& key, const std::string& text) { m_params[key].push_back(text); }

const std::vector<std::string>& cParamList::getValues(const std::string& key) const {
    // A shared empty list allows returning a reference without inserting the key, as operator[]
    // would.
    static const std::vector<std::string> kNone;
    auto it = m_params.find(key);
    return it == m_params.end() ? kNone : it->second;
}

void cParamList::getJson(Json::Value& value) const {
    // jsoncpp throws when a member is set on a value that is not an object (or null).
    if (!value.isObject() && !value.isNull()) value = Json::Value(Json::objectValue);
    for (const auto& entry : m_params) {
        const std::vector<std::string>& values = entry.second;
        if (values.size() == 1) {
            value[entry.first] = values.front();
            continue;
        }
        Json::Value& member = value[entry.first];
        // A member that is not an array is replaced, but an array is extended: calling getJson
        // twice on one value turns two entries into four.
        if (!member.isArray()) member = Json::Value(Json::arrayValue);
        for (const std::string& text : values) member.append(text);
    }
}

std::string cParamList::getJsonString() const {
    Json::Value value;
    getJson(value);
    return styledText(value);
}

std::string cParamList::styledText(const Json::Value& value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::StyledWriter writer;
    return writer.write(value);
#pragma GCC diagnostic pop
}
