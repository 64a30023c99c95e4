#pragma once
// One game-server request: a command, its URL and tag, and the parameters. A feature builds it
// on the stack, puts its parameters and sends it once; the body (the parameters as JSON, or a
// JSON body of the caller's) is enciphered, URL-escaped and posted after "ep=". The engine's
// HTTP client carries it and calls the reply method on the main thread.
//
// Reply methods: a member function of the target node taking (node, data), where node is the
// target and data the engine's eng::HttpResponse* (wrap it in a cResponse). The engine's own
// callback shape differs; send() adapts the one to the other, and keeps the target alive until
// its reply has been delivered.
//
// Class-wide state: the session id sent as "bsid" with every request (empty until the login
// reply sets it) and one request-in-flight flag, set by send() and cleared when any reply is
// wrapped in a cResponse (a flag, not a counter).
#include "Classes/core/cParamList.h"

#include "engine/base/Selectors.h"

#include <json/json.h>

#include <string>

namespace eng {
class Node;
}

// The reply method: void Class::method(eng::Node* node, void* data); pass it with
// callfuncND_selector(Class::method).
typedef eng::SEL_CallFuncND SEL_ReplyMethod;

class cRequest : public cParamList {
public:
    explicit cRequest(const std::string& command);
    cRequest(const std::string& command, const std::string& tag);

    // Appends the text to the key's values; a "usn" is dropped unless the command is "login"
    // or "notification". A null text counts as empty.
    void put(const std::string& key, const std::string& text);
    void put(const std::string& key, const char* text);
    // The number written with "%u" (its 32 bits read as unsigned); nothing is dropped.
    void put(const std::string& key, int value);

    // The parameter list itself, for callers that build a JSON body of their own.
    cParamList* getParamList() { return this; }

    // Work the player does not wait for (a resend behind the lobby): queued behind what the
    // screens send (the HTTP client's priority kBackgroundPriority against kPriority), and kept
    // out of the request-in-flight flag, which it neither sets nor clears with its reply.
    static constexpr int kPriority = 1;
    static constexpr int kBackgroundPriority = -1;   // below every other request, the engine's default 0 too
    void setBackground(bool on) { m_background = on; }
    // Whether the reply (the engine's eng::HttpResponse*, may be null) is one of such a request.
    static bool isBackgroundReply(const void* data);

    // Posts the request. With a target and a reply method the reply goes to the method on the
    // target. With the overlay flag and a target the waiting overlay covers overlayParent (the
    // target when null) until a reply is decoded. A null body sends the parameters.
    void send(eng::Node* target, SEL_ReplyMethod method, bool overlay = true, eng::Node* overlayParent = nullptr,
              const char* body = nullptr);
    // The same with a JSON body; an empty value sends the parameters instead.
    void send(eng::Node* target, SEL_ReplyMethod method, bool overlay, eng::Node* overlayParent,
              const Json::Value& body);
    // Other names of send used by some callers.
    void send_general(eng::Node* target, SEL_ReplyMethod method, bool overlay = true,
                      eng::Node* overlayParent = nullptr, const char* body = nullptr) {
        send(target, method, overlay, overlayParent, body);
    }
    void send_general(eng::Node* target, SEL_ReplyMethod method, bool overlay, eng::Node* overlayParent,
                      const Json::Value& body) {
        send(target, method, overlay, overlayParent, body);
    }

    const std::string& getCommand() const { return m_command; }
    const std::string& getUrl() const { return m_url; }
    const std::string& getTag() const { return m_tag; }

    static void setSessionId(const std::string& id) { s_sessionId = id; }
    static const std::string& getSessionId() { return s_sessionId; }
    static void onRequest() { s_isRequest = true; }
    static void offRequest() { s_isRequest = false; }
    static bool isRequest() { return s_isRequest; }

    // The form prefix of the body.
    static const char* const ENC_KEY;
    // Puts the deployment's packet key into the cipher when it has none yet (the key file is
    // read on first use); requests and replies both call it.
    static void ensureCipherKey();
    // The form body for a plain text: "ep=" + the URL-escaped cipher text.
    static std::string makeBody(const std::string& plain);

private:
    void init(const std::string& command, const std::string& tag);
    void post(eng::Node* target, SEL_ReplyMethod method, bool overlay, eng::Node* overlayParent,
              const std::string& body);

    std::string m_command;
    std::string m_url;
    std::string m_tag;
    bool m_background = false;

    static std::string s_sessionId;
    static bool s_isRequest;
};
