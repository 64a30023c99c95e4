// Game replies through the handlers that read them: "notification" and "login" of the connect
// layer, "refresh" of the session node and the shop's purchase replies (the store purchase's
// balance, coins, lives, a lives period), each of which the account applies. The input
// is a handler byte, a form byte and the reply's plain JSON; the harness enciphers it (deflated
// behind a "z" header when the form byte says so), so mutations land on the JSON, not on cipher
// noise. The custom mutator changes the JSON's structure (types, members, nesting, numbers at
// their limits) and falls back to byte mutations when the text does not parse.
#include "fuzz/FuzzSupport.h"

#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/lobby/cConnectLayer.h"
#include "Classes/popup/cShopLayer.h"
#include "engine/base/Json.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Node.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

void fuzzKey() {
    unsigned char key[512];
    for (int i = 0; i < 512; ++i) key[i] = static_cast<unsigned char>((i * 151 + 3) ^ (i >> 2));
    cCustomEncrypt::setKeyTable(key, sizeof key);
}

// The body as the game server sends it: enciphered, optionally deflated behind "z" + 8 hex digits.
std::string bodyOf(const std::string& plain, bool deflated, int offset) {
    std::string text = plain;
    std::string header;
    if (deflated) {
        uLongf length = compressBound(static_cast<uLong>(plain.size()));
        std::string packed(length, '\0');
        if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &length, reinterpret_cast<const Bytef*>(plain.data()),
                      static_cast<uLong>(plain.size()), Z_BEST_SPEED) == Z_OK) {
            packed.resize(length);
            text = packed;
            char digits[16];
            std::snprintf(digits, sizeof digits, "z%08x", static_cast<unsigned>(plain.size()));
            header = digits;
        }
    }
    int length = 0;
    bool allocated = false;
    char* cipher = cCustomEncrypt::encryptWithOffset(text.data(), static_cast<int>(text.size()), offset, &length,
                                                     &allocated);
    std::string out = header + std::string(cipher ? cipher : "", cipher ? static_cast<size_t>(length) : 0);
    if (allocated) delete[] cipher;
    return out;
}

eng::HttpResponse* replyTo(eng::HttpRequest* request, const std::string& body) {
    auto* response = new eng::HttpResponse(request);
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    return response;
}

// --- the structure-aware mutator -------------------------------------------------------------

// Keys the handlers read, for members the mutator adds.
const char* const kKeys[] = {"result", "errormessage", "detail", "notifications", "type", "url", "text",
                             "client-game-script", "client-item-script", "withdraw-account", "now", "coin",
                             "cash", "ball", "milk", "weekly-ranking", "usn", "session", "regularEvent"};

void collect(Json::Value& v, std::vector<Json::Value*>& out) {
    out.push_back(&v);
    if (v.isObject() || v.isArray())
        for (Json::Value& child : v) collect(child, out);
}

Json::Value someValue(std::mt19937& rng) {
    switch (rng() % 12) {
    case 0: return Json::Value();
    case 1: return Json::Value(rng() % 2 == 0);
    case 2: return Json::Value(0);
    case 3: return Json::Value(-1);
    case 4: return Json::Value(static_cast<Json::Int64>(INT64_MIN));
    case 5: return Json::Value(static_cast<Json::UInt64>(UINT64_MAX));
    case 6: return Json::Value(1e308);
    case 7: return Json::Value(0.5);
    case 8: return Json::Value("");
    case 9: return Json::Value("2147483648");
    case 10: return Json::Value(Json::arrayValue);
    default: return Json::Value(Json::objectValue);
    }
}

void mutateJson(Json::Value& root, std::mt19937& rng) {
    std::vector<Json::Value*> nodes;
    collect(root, nodes);
    Json::Value& v = *nodes[rng() % nodes.size()];
    switch (rng() % 6) {
    case 0: v = someValue(rng); break;
    case 1:
        if (v.isObject() && v.size()) v.removeMember(v.getMemberNames()[rng() % v.size()]);
        else if (v.isArray() && v.size()) v.resize(v.size() - 1);
        else v = someValue(rng);
        break;
    case 2:
        if (!v.isObject()) v = Json::Value(Json::objectValue);
        v[kKeys[rng() % (sizeof kKeys / sizeof kKeys[0])]] = someValue(rng);
        break;
    case 3: {
        Json::Value copy = v;
        if (!v.isArray()) v = Json::Value(Json::arrayValue);
        v.append(copy);
        break;
    }
    case 4: {   // wrap deeply: the reader's depth cap must hold
        Json::Value inner = v;
        int depth = 1 + static_cast<int>(rng() % 300);
        for (int i = 0; i < depth; ++i) {
            Json::Value outer(Json::arrayValue);
            outer.append(inner);
            inner.swap(outer);
        }
        v.swap(inner);
        break;
    }
    default:
        if (v.isObject() && v.size()) {
            Json::Value& child = v[v.getMemberNames()[rng() % v.size()]];
            child = someValue(rng);
        } else {
            v = someValue(rng);
        }
        break;
    }
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::mt19937 rng(seed);
    Json::Value root;
    if (size < 2 || rng() % 4 == 0 ||
        !eng::parseJson(reinterpret_cast<const char*>(data) + 2, size - 2, root))
        return LLVMFuzzerMutate(data, size, maxSize);
    mutateJson(root, rng);
    if (rng() % 8 == 0) data[0] = static_cast<uint8_t>(rng());
    if (rng() % 8 == 0) data[1] = static_cast<uint8_t>(rng());
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    const std::string text = Json::writeString(writer, root);
    if (text.size() + 2 > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data + 2, text.data(), text.size());
    return text.size() + 2;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzzsupport::setUpScratchRoot("replies");
        fuzzKey();
        g_Config.setBuiltinUrls("http://127.0.0.1:9/game/", "http://127.0.0.1:9/cdn/", "", "");
        return true;
    }();
    (void)ready;
    if (size < 2) return 0;
    const std::string plain(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string body = bodyOf(plain, (data[1] & 1) != 0, data[1] >> 1);

    eng::HttpClient* http = eng::HttpClient::getInstance();
    http->setWorkerPaused(true);
    auto* request = new eng::HttpRequest();
    eng::HttpResponse* response = replyTo(request, body);
    request->release();
    switch (data[0] % 7) {
    case 0:
    case 1: {
        cConnectLayer* layer = cConnectLayer::create();
        layer->retain();
        if (data[0] % 7 == 0)
            layer->onNotifiy(nullptr, response);
        else
            layer->onLogin(nullptr, response);
        layer->release();
        break;
    }
    case 2: {
        auto* session = new cResumeDelegate();
        session->onResumeGameServer(nullptr, response);
        session->release();
        break;
    }
    default: {
        cShopLayer* shop = cShopLayer::create();
        if (!shop) break;
        shop->retain();
        switch (data[0] % 7) {
        case 3: shop->onBalanceCashN(nullptr, response); break;
        case 4: shop->onBuyCoinN(nullptr, response); break;
        case 5: shop->onBuyBallN(nullptr, response); break;
        default: shop->onBuyBallNTime(nullptr, response); break;
        }
        shop->release();
        break;
    }
    }
    response->release();
    eng::HttpClient::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
    return 0;
}
