#include "Classes/core/cResponse.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cRequest.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"

#include "engine/network/HttpClient.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"

#include <cstring>
#include <memory>
#include <vector>
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

std::string cResponse::m_error;

namespace {

const int kGenericNetworkError = 196;
// "z" + eight hex digits of the inflated size, then the cipher text.
const size_t kZHeader = 9;
const size_t kInflateSlack = 512;

int fail(int code, std::string& error) {
    error = VUMPString::Get(kGenericNetworkError);
    return code;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The declared size: the leading hex digits of the eight characters after "z".
unsigned long declaredSize(const char* digits) {
    unsigned long size = 0;
    for (size_t i = 0; i < 8; ++i) {
        int d = hexValue(digits[i]);
        if (d < 0) break;
        size = size * 16 + static_cast<unsigned long>(d);
    }
    return size;
}

// A member of an object without creating it (jsoncpp's operator[] would add it).
const Json::Value* member(const Json::Value& object, const char* key) {
    return object.isObject() ? object.find(key, key + std::strlen(key)) : nullptr;
}

// Owns a buffer the cipher or the inflater allocated (or borrows one of the cipher's own).
struct Buffer {
    char* data = nullptr;
    bool owned = false;
    ~Buffer() {
        if (owned) delete[] data;
    }
};

// Gives a kept buffer's memory back after an unusually large reply.
struct PlainBufferTrim {
    std::vector<char>& buffer;
    ~PlainBufferTrim() {
        if (buffer.capacity() > kKeptPlainBuffer) std::vector<char>().swap(buffer);
    }
    static constexpr size_t kKeptPlainBuffer = 4u * 1024u * 1024u;
};

} // namespace

cResponse::cResponse(void* data) : m_response(static_cast<eng::HttpResponse*>(data)) {
    if (!cRequest::isBackgroundReply(data)) cRequest::offRequest();
}

// A body deciphered, inflated and parsed, with what went wrong on the way; made on any thread.
struct cResponse::Decoded : eng::HttpReading {
    int code = -1;
    bool parsed = false;
    std::string serverMessage;   // the reply's "errormessage" with a server code
    std::string parseError;      // why the text is not JSON
    size_t textLength = 0;
    Json::Value root;
};

std::string cResponse::lostText() {
    const char* text = VUMPString::Get(kGenericNetworkError);
    return text ? text : "";
}

int cResponse::getSuccess() {
    m_error.clear();
    eng::NotificationCenter::getInstance()->postNotification("requesting", nullptr);
    Json::Value& root = *this;
    root = Json::Value();
    if (!m_response) return fail(-1, m_error);
    int code;
    if (!m_response->isSucceed()) {
        code = fail(-2, m_error);
    } else if (auto decoded = std::dynamic_pointer_cast<Decoded>(m_response->takeReading())) {
        code = finish(*decoded, root, m_error);
    } else {
        const std::vector<char>& body = *m_response->getResponseData();
        code = decodeBody(body.data(), body.size(), root, m_error);
    }
    if (isLost(code)) g_Account.onBalanceReplyLost(getCommand());
    return code;
}

std::string cResponse::getCommand() const {
    if (!m_response || !m_response->getHttpRequest()) return std::string();
    const std::string& url = m_response->getHttpRequest()->getUrl();
    const std::string& base = g_Config.getGameUrl();
    if (base.empty() || url.size() <= base.size() || url.compare(0, base.size(), base) != 0) return std::string();
    return url.substr(base.size());
}

int cResponse::decodeBody(const char* body, size_t length, Json::Value& root, std::string& error) {
    cRequest::ensureCipherKey();
    return finish(*decode(body, length), root, error);
}

eng::HttpRequest::Reader cResponse::reader() {
    return [](const std::vector<char>& body) -> std::shared_ptr<eng::HttpReading> {
        // The key is set on the main thread before the first request; without it the reply is
        // left to the main thread, which sets it.
        if (!cCustomEncrypt::hasKey()) return nullptr;
        return decode(body.data(), body.size());
    };
}

int cResponse::finish(Decoded& decoded, Json::Value& root, std::string& error) {
    error.clear();
    root = Json::Value();
    if (decoded.parsed) root.swap(decoded.root);
    if (decoded.code == -3) eng::logJsonError("reply", decoded.textLength, decoded.parseError);
    if (decoded.code < 0) return fail(decoded.code, error);
    error = decoded.serverMessage;
    return decoded.code;
}

// Never logs and reads no texts: it also runs on the network thread.
std::shared_ptr<cResponse::Decoded> cResponse::decode(const char* body, size_t length) {
    auto decoded = std::make_shared<Decoded>();
    if (!body) length = 0;

    decoded->code = -4;
    unsigned long size = 0;
    const char* cipherText = body;
    size_t cipherLength = length;
    if (length > 0 && body[0] == 'z') {
        // A body cut short inside its header has no cipher text to speak of.
        if (length < kZHeader) return decoded;
        size = declaredSize(body + 1);
        cipherText = body + kZHeader;
        cipherLength = length - kZHeader;
    }
    if (cipherLength > static_cast<size_t>(INT32_MAX)) return decoded;

    // One deciphering buffer kept for every reply of a thread: a fresh large block per reply
    // would make the allocator sweep up everything the previous reply's tree freed, a tenth of
    // a parse.
    thread_local std::vector<char> plainBuffer;
    PlainBufferTrim trim{plainBuffer};
    const int plainLength = cCustomEncrypt::decryptInto(cipherText, static_cast<int>(cipherLength), plainBuffer);
    if (plainLength < 0) return decoded;
    const char* plainData = plainBuffer.data();

    const char* text = plainData;
    size_t textLength = static_cast<size_t>(plainLength);
    Buffer inflated;
    if (size != 0) {
        decoded->code = -5;
        if (size > kMaxInflatedSize) return decoded;
        unsigned char* out = nullptr;
        size_t outLength = 0;
        int rc = eng::FileUtils::inflateMemoryWithHint(reinterpret_cast<const unsigned char*>(plainData),
                                                       static_cast<size_t>(plainLength), &out, &outLength,
                                                       size + kInflateSlack, kMaxInflatedSize + kInflateSlack);
        inflated.data = reinterpret_cast<char*>(out);
        inflated.owned = true;
        if (rc != 0 || !out || outLength == 0) return decoded;
        text = inflated.data;
        textLength = outLength;
    }

    // The text ends at its first zero byte.
    const void* zero = std::memchr(text, 0, textLength);
    if (zero) textLength = static_cast<size_t>(static_cast<const char*>(zero) - text);

    decoded->textLength = textLength;
    if (!eng::parseJson(text, textLength, decoded->root, &decoded->parseError)) {
        decoded->code = -3;
        return decoded;
    }
    decoded->parsed = true;

    // Only an integral number in int range counts as a result; anything else is as good as none.
    const Json::Value* result = member(decoded->root, "result");
    decoded->code = -1;
    if (!result || !result->isInt()) return decoded;
    const int code = jr::intOf(*result);
    if (code == -1) return decoded;
    if (code != 0) {
        const Json::Value* message = member(decoded->root, "errormessage");
        decoded->serverMessage = message && message->isString() ? jr::textOf(*message) : std::string();
    }
    decoded->code = code;
    return decoded;
}

Json::Value& cResponse::getValue() {
    if (const Json::Value* detail = member(*this, "detail")) return const_cast<Json::Value&>(*detail);
    m_noDetail = Json::Value();
    return m_noDetail;
}

std::string cResponse::getTag() const {
    if (!m_response || !m_response->getHttpRequest()) return std::string();
    return m_response->getHttpRequest()->getTag();
}
