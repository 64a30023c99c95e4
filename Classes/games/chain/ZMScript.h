#pragma once
// The path-chain shooter's script "gamedata/zumazunk.json" from the game-data archive, read
// whole by each part that needs a key of it (the path, the patterns, the speeds).
#include <json/json.h>

#include <memory>

namespace zm {

constexpr const char* kScriptFile = "gamedata/zumazunk.json";

// Parses the script (another chain game passes its own file) into out; false (out untouched,
// a line logged) when the archive has no such member or it is not JSON.
bool readScript(Json::Value& out, const char* file = kScriptFile);
// The same parse, shared: parsed once for as long as the member's bytes stay the same (every
// read still reads the member, so a patched archive is seen at once); null as readScript's false.
std::shared_ptr<const Json::Value> scriptOf(const char* file = kScriptFile);

// The integer of a JSON number (or 0 for anything else): values of the script are checked
// before converting, so a wrong type never throws.
int intOf(const Json::Value& v);
float floatOf(const Json::Value& v);

} // namespace zm
