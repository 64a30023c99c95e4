#pragma once
// The one way the program parses JSON. Every reply, downloaded or stored file, Java string and
// scene file goes through here, so no input can end the process: jsoncpp throws on input nested
// deeper than its stack limit (and on a few other malformed inputs), and an exception escaping a
// reply handler or a frame would abort. A failure of any kind returns false with `out` left
// null; the caller takes its own failure path (its popup or return code) and logs `what`.
#include <json/json.h>
#include <string>

namespace eng {

// Deepest nesting accepted. Nothing the program reads nests more than a few levels; the cap
// keeps the parser's recursion far from the stack's end on the phone's smaller thread stacks.
constexpr unsigned kJsonMaxDepth = 256;

// Parses [data, data + size) with jsoncpp's default features (comments allowed, text after
// the value ignored), as every site read before. On failure `out` is null and `error` (when given) says why.
bool parseJson(const char* data, size_t size, Json::Value& out, std::string* error = nullptr);
bool parseJson(const std::string& text, Json::Value& out, std::string* error = nullptr);

// Parses and logs a one-line diagnostic naming `what` (never the content) on failure.
bool parseJsonLogged(const char* data, size_t size, Json::Value& out, const char* what);
bool parseJsonLogged(const std::string& text, Json::Value& out, const char* what);
// The log line parseJsonLogged writes for a text of `size` bytes that parseJson refused with
// `error` (for a parse made where nothing may log, reported later).
void logJsonError(const char* what, size_t size, const std::string& error);

}  // namespace eng
