#pragma once
// Game-server requests held in the process: while installed, every request the HTTP client is
// given stays queued (its worker paused) and the test answers it with a reply of its choice, as
// the game server would, or with a transport failure. For unit fixtures that do not run the
// local server.
#include "Classes/core/cCustomEncrypt.h"
#include "tests/support/RequestBody.h"

#include "engine/network/HttpClient.h"

#include <json/json.h>

#include <string>
#include <vector>

namespace eng {
namespace test {

// Hands the request its reply as the HTTP client would: a response with the body, succeeded (200)
// or failed (503), to the request's callback or its target's selector.
inline void deliver(eng::HttpRequest* request, bool ok, const std::string& body) {
    auto* response = new eng::HttpResponse(request);
    response->setSucceed(ok);
    response->setResponseCode(ok ? 200 : 503);
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    if (request->getCallback())
        request->getCallback()(nullptr, response);
    else if (request->getTarget() && request->getSelector())
        (request->getTarget()->*request->getSelector())(nullptr, response);
    response->release();
}

// A succeeded reply with the body, read by the request's reader as the HTTP client's network
// thread reads it before the hand-over (a game-server reply deciphered and parsed there). The
// caller owns the response and hands it over with handOver().
inline eng::HttpResponse* readReply(eng::HttpRequest* request, const std::string& body) {
    auto* response = new eng::HttpResponse(request);
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    if (request->getReader()) response->setReading(request->getReader()(*response->getResponseData()));
    return response;
}

// Hands a reply made by readReply to its request's callback or its target's selector, as the
// frame loop does, and releases it.
inline void handOver(eng::HttpResponse* response) {
    eng::HttpRequest* request = response->getHttpRequest();
    if (request->getCallback())
        request->getCallback()(nullptr, response);
    else if (request->getTarget() && request->getSelector())
        (request->getTarget()->*request->getSelector())(nullptr, response);
    response->release();
}

// The enciphered body of a game-server reply: the result, its error text (for a failure) and the
// detail when not null.
inline std::string gameReplyBody(int result, const Json::Value& detail = Json::Value(),
                                 const std::string& error = "failed") {
    Json::Value root(Json::objectValue);
    root["result"] = result;
    root["errormessage"] = result ? error : "";
    if (!detail.isNull()) root["detail"] = detail;
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    const std::string plain = Json::writeString(b, root);
    int length = 0;
    bool allocated = false;
    char* c = cCustomEncrypt::encryptWithOffset(plain.data(), static_cast<int>(plain.size()), 77, &length, &allocated);
    std::string body(c, length);
    if (allocated) delete[] c;
    return body;
}

class HeldRequests {
public:
    void install() {
        eng::HttpClient* http = eng::HttpClient::getInstance();
        http->setWorkerPaused(true);
        m_previous = http->setRequestObserver([this](const eng::HttpRequest& r) {
            auto* request = const_cast<eng::HttpRequest*>(&r);
            request->retain();
            m_sent.push_back({request, false});
        });
    }
    void uninstall() {
        eng::HttpClient::getInstance()->setRequestObserver(m_previous);
        eng::HttpClient::destroyInstance();
        for (Sent& s : m_sent) s.request->release();
        m_sent.clear();
    }

    // The tags of every request sent, in order.
    std::vector<std::string> tags() const {
        std::vector<std::string> out;
        for (const Sent& s : m_sent) out.push_back(s.request->getTag());
        return out;
    }
    int openCount(const std::string& tag) const {
        int n = 0;
        for (const Sent& s : m_sent)
            if (s.request->getTag() == tag && !s.answered) ++n;
        return n;
    }
    // The parameters of the latest request with the tag; null when there is none.
    Json::Value lastParams(const std::string& tag) const {
        for (auto it = m_sent.rbegin(); it != m_sent.rend(); ++it)
            if (it->request->getTag() == tag) return requestParams(it->request);
        return Json::Value();
    }

    // Answers the oldest open request with the tag by the raw body; false when there is none.
    bool answer(const std::string& tag, bool ok, const std::string& body) {
        for (Sent& s : m_sent) {
            if (s.request->getTag() != tag || s.answered) continue;
            s.answered = true;
            deliver(s.request, ok, body);
            return true;
        }
        return false;
    }
    // The oldest open request with the tag answered by the body, read as the network thread
    // reads it but not yet handed over (handOver() does that); null when there is none.
    eng::HttpResponse* readAnswer(const std::string& tag, const std::string& body) {
        for (Sent& s : m_sent) {
            if (s.request->getTag() != tag || s.answered) continue;
            s.answered = true;
            return readReply(s.request, body);
        }
        return nullptr;
    }
    // A game-server reply (enciphered) with the result, "errormessage" and the detail.
    bool answerGame(const std::string& tag, int result, const Json::Value& detail = Json::Value(),
                    const std::string& error = "failed") {
        return answer(tag, true, gameReplyBody(result, detail, error));
    }

private:
    struct Sent {
        eng::HttpRequest* request;
        bool answered;
    };
    std::vector<Sent> m_sent;
    eng::HttpClient::RequestObserver m_previous;
};

} // namespace test
} // namespace eng
