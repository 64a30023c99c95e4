#include "engine/base/Json.h"

#include <exception>
#include <memory>

#include "engine/platform/Log.h"

namespace eng {

namespace {

std::unique_ptr<Json::CharReader> makeReader() {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = static_cast<int>(kJsonMaxDepth);
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// One reader per thread, kept: building one (a settings object and a parser) costs as much as
// parsing a small reply. jsoncpp's reader starts every parse from a clean state; after a parse
// that threw it is dropped all the same, so nothing of a failed parse can reach the next.
std::unique_ptr<Json::CharReader>& keptReader() {
    thread_local std::unique_ptr<Json::CharReader> reader;
    if (!reader) reader = makeReader();
    return reader;
}

}  // namespace

bool parseJson(const char* data, size_t size, Json::Value& out, std::string* error) {
    out = Json::Value();
    if (!data && size) {
        if (error) *error = "no data";
        return false;
    }
    std::string errors;
    try {
        Json::Value parsed;
        Json::CharReader* reader = keptReader().get();
        const char* begin = data ? data : "";
        if (!reader->parse(begin, begin + size, &parsed, &errors)) {
            if (error) *error = errors.empty() ? "not JSON" : errors;
            return false;
        }
        out.swap(parsed);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    } catch (...) {
        if (error) *error = "parser failure";
    }
    keptReader().reset();
    out = Json::Value();
    return false;
}

bool parseJson(const std::string& text, Json::Value& out, std::string* error) {
    return parseJson(text.data(), text.size(), out, error);
}

bool parseJsonLogged(const char* data, size_t size, Json::Value& out, const char* what) {
    std::string error;
    if (parseJson(data, size, out, &error)) return true;
    logJsonError(what, size, error);
    return false;
}

void logJsonError(const char* what, size_t size, const std::string& error) {
    // The first line of jsoncpp's report says where; the content itself may be a secret.
    const std::string where = error.substr(0, error.find('\n'));
    log("%s: not valid JSON (%zu bytes): %s", what ? what : "JSON", size, where.c_str());
}

bool parseJsonLogged(const std::string& text, Json::Value& out, const char* what) {
    return parseJsonLogged(text.data(), text.size(), out, what);
}

}  // namespace eng
