#pragma once
// One decoded game-server reply. The object is itself the reply's JSON root; getSuccess()
// deciphers the body, inflates it when it comes in the compressed "z" form, parses it and
// returns the result code:
//    0 success (payload under "detail")      -1 no HTTP response, or no usable "result"
//   -2 transfer failed                        -3 not JSON
//   -4 cannot be deciphered                   -5 compressed form cannot be inflated
//   99 session expired, 98 logged in on another device, other codes the server's
// The client-side failures carry UI text 196 (the generic network error) as their error text,
// server codes the reply's "errormessage". Decoding always starts by posting "requesting",
// which takes any waiting overlay away, whatever the outcome.
//
// Bounds: the eight hex digits of a "z" reply declare the inflated size; a declaration above
// kMaxInflatedSize is refused (-5) before anything is allocated, and inflating never produces
// more than that (plus the 512 bytes of slack every inflate gets).
#include "engine/network/HttpClient.h"

#include <json/json.h>

#include <cstddef>
#include <memory>
#include <string>

class cResponse : public Json::Value {
public:
    static constexpr size_t kMaxInflatedSize = 16u * 1024u * 1024u;

    // data: the engine's eng::HttpResponse* handed to a reply method (may be null). Clears the
    // request-in-flight flag (unless it is the reply of a background request).
    explicit cResponse(void* data);

    // Decodes the reply (above). A lost result (isLost) of a command whose reply carries the
    // coins or rubies also asks the account to fetch them again (cAccount::onBalanceReplyLost).
    int getSuccess();
    // A reply that never came or came and cannot be read (transfer failed, not deciphered, not
    // inflated, not JSON, no "result"): every client-side code. The request may have run on the
    // server; a caller that offers a retry for a lost reply offers it for all of these alike.
    static bool isLost(int result) { return result < 0; }
    // What a lost or unreadable reply says to the player (its getError): the network text.
    static std::string lostText();
    // The command this reply answers: the request's URL after the game server's address (""
    // when the request went elsewhere, or without a response).
    std::string getCommand() const;
    // The error text of the most recently decoded reply (shared by all replies).
    std::string getError() const { return m_error; }
    // The reply's "detail" (a null value when absent).
    Json::Value& getValue();
    Json::Value& getRootValue() { return *this; }
    // The tag of the request this reply answers ("" without a response).
    std::string getTag() const;
    eng::HttpResponse* getHttpResponse() const { return m_response; }

    // The whole decoding of a reply body, without the HTTP layer (getSuccess after the transfer
    // checks). Fills root; sets error as getSuccess does.
    static int decodeBody(const char* body, size_t length, Json::Value& root, std::string& error);

    // The game server's requests decode their replies on the network thread: getSuccess then
    // finds the tree made and only looks at it (and logs and words what went wrong there).
    static eng::HttpRequest::Reader reader();

private:
    struct Decoded;
    static std::shared_ptr<Decoded> decode(const char* body, size_t length);
    static int finish(Decoded& decoded, Json::Value& root, std::string& error);

    eng::HttpResponse* m_response;
    Json::Value m_noDetail;

    static std::string m_error;
};
