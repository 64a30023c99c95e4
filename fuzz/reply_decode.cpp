// Fuzzes the whole reply decode: any bytes as the body of a successful HTTP reply, through
// cResponse::getSuccess() as a reply method runs it ("z" header, decipher, inflate, JSON, result
// code). The code must be one of the decoder's own (-1 to -5 with the generic error text) or the
// integer "result" of the parsed reply; nothing may crash or leak.
//
// The packet key is a fixed test key, the one the seed corpus was recorded with (the local
// server run with that key; fuzz/make_reply_corpus.py), so the seeds decipher and the mutations
// reach the inflater and the JSON reader.
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cResponse.h"

#include "engine/network/HttpClient.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
const char kResult[] = "result";
void fuzzKey(unsigned char* key) {
    for (int i = 0; i < 512; ++i) key[i] = static_cast<unsigned char>((i * 151 + 3) ^ (i >> 2));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        eng::setLogToStderr(false);
        unsigned char key[512];
        fuzzKey(key);
        cCustomEncrypt::setKeyTable(key, sizeof key);
        return true;
    }();
    (void)once;

    eng::HttpRequest* request = new eng::HttpRequest();
    request->setTag("fuzz");
    eng::HttpResponse* response = new eng::HttpResponse(request);
    request->release();
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(data, data + size));

    {
        cResponse reply(response);
        int code = reply.getSuccess();
        const Json::Value& root = reply.getRootValue();
        const Json::Value* result = root.isObject() ? root.find(kResult, kResult + 6) : nullptr;
        bool serverCode = result && result->isInt() && result->asInt() == code && code != -1;
        bool clientCode = code >= -5 && code <= -1 && reply.getError() == VUMPString::Get(196);
        if (!serverCode && !clientCode) std::abort();
        if (code == 0 && !reply.getError().empty()) std::abort();
        (void)reply.getValue().isObject();
        if (reply.getTag() != "fuzz") std::abort();
    }
    response->release();
    return 0;
}
