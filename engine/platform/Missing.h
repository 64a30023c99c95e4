#pragma once
// Something the code asked for that the packaged resources do not hold, as one line of one
// form that a session's summary and the screen tour count: "[missing] KIND NAME", with
// " (in WHERE)" when the asker is known. KIND is "file", "frame" (a sprite frame in no loaded
// sheet), "timeline" (a sequence name a scene file lacks), "loader" (a class no loader is
// registered for) or "glyph" (a character a bitmap font lacks, named "U+004D "M"", in the font).
#include <string>

namespace eng {

void logMissing(const char* kind, const std::string& name, const std::string& where = "");

} // namespace eng
