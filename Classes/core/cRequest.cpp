/*
 * Builds a game-server request and hands it to the engine's HTTP client. Construction derives the
 * URL from the command and puts in the session id ahead of the caller's parameters. Both send()
 * forms add "line-version", choose the plain text and meet in post(), which enciphers it through
 * makeBody(), ties the reply to a ReplyRelay and then raises the overlay and the in-flight flag.
 * The session id and that flag are static, so all requests share them.
 */
#include "Classes/core/cRequest.h"

#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cKeyFile.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cConfig.h"
#include "Classes/popup/cRequestingLayer.h"
#include "Classes/core/TransferLimits.h"

#include "engine/network/HttpClient.h"
#include "engine/node/Node.h"

#include <cstdio>

const char* const cRequest::ENC_KEY = "ep=";
std::string cRequest::s_sessionId;
bool cRequest::s_isRequest = false;

namespace {

// Carries a reply from the engine's callback to the game's reply method. The HTTP request
// retains the relay until the reply is delivered, and the relay retains the target, so a
// target that leaves the screen meanwhile still gets its reply.
class ReplyRelay : public eng::Ref {
public:
    ReplyRelay(eng::Node* target, SEL_ReplyMethod method) : m_target(target), m_method(method) {
        m_target->retain();
    }
    ~ReplyRelay() override { m_target->release(); }
    void deliver(eng::HttpClient* /*client*/, eng::HttpResponse* response) {
        (m_target->*m_method)(m_target, response);
    }

private:
    eng::Node* m_target;
    SEL_ReplyMethod m_method;
};

} // namespace

cRequest::cRequest(const std::string& command) { init(command, command); }

cRequest::cRequest(const std::string& command, const std::string& tag) { init(command, tag); }

void cRequest::init(const std::string& command, const std::string& tag) {
    m_command = command;
    // Plain joining, no separator: cResponse::getCommand() cuts the same prefix off the URL to get
    // the command back.
    m_url = g_Config.getGameUrl() + command;
    m_tag = tag;
    put("bsid", s_sessionId);
}

void cRequest::put(const std::string& key, const std::string& text) {
    // The player id travels only where the server needs it to find the account.
    if (key == "usn" && m_command != "login" && m_command != "notification") return;
    add(key, text);
}

// The explicit std::string selects the overload that filters "usn"; passing the pointer on would
// call this one again without end.
void cRequest::put(const std::string& key, const char* text) { put(key, std::string(text ? text : "")); }

void cRequest::put(const std::string& key, int value) {
    char buffer[16];
    // -1 becomes "4294967295": ten digits and the terminator, the longest case, fit the 16 bytes.
    std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned int>(value));
    add(key, buffer);
}

void cRequest::ensureCipherKey() {
    if (cCustomEncrypt::hasKey()) return;
    cKeyFile* keys = cKeyFile::sharedKeyFile();
    // Asked for before isLoaded(), because the key file is read on first use. If it did not load,
    // the cipher stays without a key and the next call tries again.
    const unsigned char* key = keys->getPacketKey();
    if (keys->isLoaded()) cCustomEncrypt::setKeyTable(key, cKeyFile::PACKET_KEY_SIZE);
}

std::string cRequest::makeBody(const std::string& plain) {
    ensureCipherKey();
    int length = 0;
    bool allocated = false;
    char* cipherText = cCustomEncrypt::encrypt(plain.data(), static_cast<int>(plain.size()), &length, &allocated);
    std::string body = ENC_KEY;
    eng::HttpClient::appendUrlEscaped(body, cipherText, static_cast<size_t>(length));
    // The cipher may return a buffer of its own; only one it reports as allocated is freed here.
    if (allocated) delete[] cipherText;
    return body;
}

void cRequest::send(eng::Node* target, SEL_ReplyMethod method, bool overlay, eng::Node* overlayParent,
                    const char* body) {
    put("line-version", g_Version);
    post(target, method, overlay, overlayParent, body ? std::string(body) : getJsonString());
}

void cRequest::send(eng::Node* target, SEL_ReplyMethod method, bool overlay, eng::Node* overlayParent,
                    const Json::Value& body) {
    if (body.empty()) {
        // The cast picks the char-pointer overload. That one puts "line-version" itself, hence the
        // return before the put below would add a second value.
        send(target, method, overlay, overlayParent, static_cast<const char*>(nullptr));
        return;
    }
    put("line-version", g_Version);
    post(target, method, overlay, overlayParent, styledText(body));
}

void cRequest::post(eng::Node* target, SEL_ReplyMethod method, bool overlay, eng::Node* overlayParent,
                    const std::string& plain) {
    eng::HttpRequest* request = new eng::HttpRequest();
    request->setUrl(m_url);
    request->setRequestType(eng::HttpRequest::Type::POST);
    request->setTag(m_tag);
    std::string form = makeBody(plain);
    request->setRequestData(form.data(), form.size());
    // The priority doubles as the background mark: isBackgroundReply() reads it back from the
    // reply's request.
    request->setPriority(m_background ? kBackgroundPriority : kPriority);
    request->setMaxResponseSize(transferlimits::kMaxReplyBody);
    request->setReader(cResponse::reader());
    if (target && method) {
        ReplyRelay* relay = new ReplyRelay(target, method);
        request->setResponseCallback(relay, httpresponse_selector(ReplyRelay::deliver));
        // Gives up the creator's reference; the request's own keeps the relay alive.
        relay->release();
    }
    eng::HttpClient::getInstance()->send(request);
    request->release();

    if (overlay && target) cRequestingLayer::show(overlayParent ? overlayParent : target, true, false);
    if (!m_background) onRequest();
}

// A null reply, or one without a request, counts as not background, so wrapping it in a cResponse
// clears the in-flight flag.
bool cRequest::isBackgroundReply(const void* data) {
    const auto* response = static_cast<const eng::HttpResponse*>(data);
    const eng::HttpRequest* request = response ? response->getHttpRequest() : nullptr;
    return request && request->getPriority() == kBackgroundPriority;
}
