#pragma once
// The "login" reply's detail for the local server's starting player (data/server/account.json
// without its "_" keys), as a new player or a returning one, at a fixed server time.
#include "engine/base/Json.h"

#include <json/json.h>

#include <fstream>
#include <sstream>
#include <string>

namespace eng::test {

inline Json::Value loginDetail(bool newUser) {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/server/account.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json::Value account;
    eng::parseJson(text.str(), account);
    Json::Value detail(Json::objectValue);
    if (account.isObject())
        for (const std::string& k : account.getMemberNames())
            if (!k.empty() && k[0] != '_') detail[k] = account[k];
    detail["sessionid"] = "session-1";
    detail["now"] = 1700000000;
    detail["newuser"] = newUser;
    return detail;
}

} // namespace eng::test
