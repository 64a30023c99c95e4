#pragma once
// A JSON table of the game-data archive parsed on the reads worker ahead of the round that reads
// it: the round's scene asks for it when the lobby makes the scene, frames before the scene takes
// over, and the round's loader takes the parsed document in its entry frame instead of parsing
// the member there.
#include <json/json.h>

#include <cstddef>

class cGameDataAhead {
public:
    // Reads the archive's member now and parses it on the reads worker; a missing member is left
    // to the round's own read, which logs it.
    static void parse(const char* path);
    // The document parsed ahead for `path`, when it was parsed from exactly these bytes and the
    // parse is done and succeeded: moved into `out`, true. Otherwise (none asked for, not done:
    // the frame never waits on the worker, other bytes: the archive was patched since, a failed
    // parse) false, and the caller parses its own bytes. Either way the parse ahead is used up.
    static bool take(const char* path, const void* bytes, size_t size, Json::Value& out);
    // Frees a document the round has read on the reads worker, not in the frame: `doc` is left null.
    static void release(Json::Value& doc);
};
