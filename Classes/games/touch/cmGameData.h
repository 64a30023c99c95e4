#pragma once
// Reads one JSON table of the touch game from the game-data archive. False (logged) when the
// archive has no such member or the text is not a JSON object; the caller keeps its tables
// empty then, and the round runs without that table's content.
#include <json/json.h>

bool cmReadGameData(const char* path, Json::Value& out);

// Numbers of the tables, each with 0 when missing or of another type.
int cmJsonInt(const Json::Value& v);
float cmJsonFloat(const Json::Value& v);
