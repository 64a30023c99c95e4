#pragma once
// Reads one JSON table of the touch game from the game-data archive. False (logged) when the
// archive has no such member or the text is not a JSON object; the caller keeps its tables
// empty then, and the round runs without that table's content.
#include <json/json.h>

// Reading the same member again parses nothing when cmParseGameDataAhead(path) parsed the same
// bytes on the reads worker; otherwise (no parse ahead, other bytes, a failed parse) it parses here
// and logs as before.
bool cmReadGameData(const char* path, Json::Value& out);
// Reads the member now and parses it on the reads worker, for the next cmReadGameData(path): the
// round's scene calls it when it is made, frames before its entry reads the tables.
void cmParseGameDataAhead(const char* path);

// Numbers of the tables, each with 0 when missing or of another type.
int cmJsonInt(const Json::Value& v);
float cmJsonFloat(const Json::Value& v);
