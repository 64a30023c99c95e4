#pragma once
// Events for the host's session log. The host (a Java program that drives the frames) keeps
// one JSON object a line and stamps each with the virtual time; the host build's hooks only say
// what happened. Without the host's class (a VM that runs no host) every call here does nothing.
// Secrets never go in: callers pass no tokens or keys, and http() drops query values whose
// names look secret.
#include <string>
#include <vector>

namespace eng {
namespace hostlog {

// One event: a JSON object text such as {"ev":"scene","class":"cCiScene"}.
void event(const std::string& jsonObject);

// A popup-tagged layer was attached: {"ev":"popup","class":C,"tag":N,"texts":[...]}.
void popup(const std::string& className, int tag, const std::vector<std::string>& texts);

// {"ev":"http","method":M,"url":U,"tag":T}, the URL with secret-looking query values removed.
void http(const std::string& method, const std::string& url, const std::string& tag);

// {"ev":"sound","kind":"music"|"effect","path":P}
void sound(const std::string& kind, const std::string& path);

// True when the host's logger class is there (checked once per VM).
bool available();

// The text as a JSON string literal, quotes included.
std::string quote(const std::string& text);
// The URL with the values of query parameters named like a token, session, key, password or
// signature replaced by "***".
std::string redactUrl(const std::string& url);

// Wires the engine's observers (running scene, HTTP requests, sounds, message boxes, the
// director's end, the touches the platform hands over, the launch) to the events above.
void installEngineHooks();

} // namespace hostlog
} // namespace eng
