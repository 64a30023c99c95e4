// The game's codecs side by side with the reference of the field, at the sizes a request, the
// login reply and a large download take: BM_<Op>_Project/<bytes> against BM_<Op>_Reference/<bytes>.
// References: OpenSSL's MD5 and EVP Base64 block calls, the same XOR (a word at a time) followed
// by EVP's encode, and a bare jsoncpp parse (one reader kept) of the reply's JSON.
#define OPENSSL_SUPPRESS_DEPRECATED // the one-shot MD5 calls are OpenSSL's fastest path
#include "Classes/core/MD5.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cResponse.h"

#include <benchmark/benchmark.h>
#include <json/json.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::string randomBytes(size_t n) {
    std::mt19937 rng(static_cast<unsigned>(n));
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

void setKey() {
    static bool done = false;
    if (done) return;
    std::string key = randomBytes(cCustomEncrypt::KEY_SIZE);
    cCustomEncrypt::setKeyTable(reinterpret_cast<const unsigned char*>(key.data()), key.size());
    done = true;
}

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

void hexOf(char* out, const unsigned char digest[16]) {
    static const char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 15];
    }
    out[32] = 0;
}

// A reply of about n bytes shaped like the server's: a result, a message and a detail holding
// a list of records with numbers, names and nested arrays.
std::string replyJson(size_t n) {
    std::string s = R"({"result":0,"errormessage":"","detail":{"usn":"1200034","gold":12345,"ruby":77,"list":[)";
    std::mt19937 rng(7);
    for (int i = 0; s.size() + 200 < n; ++i) {
        if (i) s += ',';
        s += R"({"usn":")" + std::to_string(1000000 + rng() % 9000000) + R"(","nickname":"player )" +
             std::to_string(i) + R"(","score":)" + std::to_string(rng() % 100000000) + R"(,"rate":)" +
             std::to_string((rng() % 10000) / 100.0) + R"(,"open":true,"items":[)" + std::to_string(rng() % 600) +
             "," + std::to_string(rng() % 600) + R"(],"stamp":"201403151200"})";
    }
    s += "]}}";
    return s;
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1024)->Arg(9 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond);
}

void setBytes(benchmark::State& state, size_t n) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}

} // namespace

// --- MD5 --------------------------------------------------------------------------------

static void BM_Md5_Project(benchmark::State& state) {
    const std::string data = randomBytes(static_cast<size_t>(state.range(0)));
    unsigned char digest[16];
    for (auto _ : state) {
        Wirz::CMD5Context ctx;
        ctx.Update(bytes(data), static_cast<uint32_t>(data.size()));
        ctx.Final(digest);
        benchmark::DoNotOptimize(digest);
    }
    setBytes(state, data.size());
}
BENCHMARK(BM_Md5_Project)->Apply(sizes);

static void BM_Md5_Reference(benchmark::State& state) {
    const std::string data = randomBytes(static_cast<size_t>(state.range(0)));
    unsigned char digest[16];
    for (auto _ : state) {
        MD5(bytes(data), data.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    setBytes(state, data.size());
}
BENCHMARK(BM_Md5_Reference)->Apply(sizes);

static void BM_Md5Hex_Project(benchmark::State& state) {
    const std::string data = randomBytes(static_cast<size_t>(state.range(0)));
    char hex[33];
    for (auto _ : state) {
        Wirz::MD5Hash(hex, data.data(), static_cast<int>(data.size()));
        benchmark::DoNotOptimize(hex);
    }
    setBytes(state, data.size());
}
BENCHMARK(BM_Md5Hex_Project)->Apply(sizes);

static void BM_Md5Hex_Reference(benchmark::State& state) {
    const std::string data = randomBytes(static_cast<size_t>(state.range(0)));
    unsigned char digest[16];
    char hex[33];
    for (auto _ : state) {
        MD5(bytes(data), data.size(), digest);
        hexOf(hex, digest);
        benchmark::DoNotOptimize(hex);
    }
    setBytes(state, data.size());
}
BENCHMARK(BM_Md5Hex_Reference)->Apply(sizes);

// --- Base64 -----------------------------------------------------------------------------

static void BM_Base64Encode_Project(benchmark::State& state) {
    const std::string data = randomBytes(static_cast<size_t>(state.range(0)));
    std::vector<char> out(data.size() / 3 * 4 + 8);
    for (auto _ : state) {
        size_t n = base64_encode_to(out.data(), bytes(data), data.size());
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    setBytes(state, data.size());
}
BENCHMARK(BM_Base64Encode_Project)->Apply(sizes);

static void BM_Base64Encode_Reference(benchmark::State& state) {
    const std::string data = randomBytes(static_cast<size_t>(state.range(0)));
    std::vector<unsigned char> out(data.size() / 3 * 4 + 8);
    for (auto _ : state) {
        int n = EVP_EncodeBlock(out.data(), bytes(data), static_cast<int>(data.size()));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    setBytes(state, data.size());
}
BENCHMARK(BM_Base64Encode_Reference)->Apply(sizes);

namespace {
std::string base64Of(size_t n) {
    const std::string data = randomBytes(n);
    std::string text(n / 3 * 4 + 8, '\0');
    text.resize(base64_encode_to(&text[0], bytes(data), data.size()));
    return text;
}
} // namespace

static void BM_Base64Decode_Project(benchmark::State& state) {
    const std::string text = base64Of(static_cast<size_t>(state.range(0)));
    std::vector<unsigned char> out(text.size());
    for (auto _ : state) {
        int n = base64_decode(text.data(), text.size(), out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    setBytes(state, text.size());
}
BENCHMARK(BM_Base64Decode_Project)->Apply(sizes);

static void BM_Base64Decode_Reference(benchmark::State& state) {
    const std::string text = base64Of(static_cast<size_t>(state.range(0)));
    std::vector<unsigned char> out(text.size());
    for (auto _ : state) {
        int n = EVP_DecodeBlock(out.data(), bytes(text), static_cast<int>(text.size()));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    setBytes(state, text.size());
}
BENCHMARK(BM_Base64Decode_Reference)->Apply(sizes);

// --- the packet cipher's encode ----------------------------------------------------------

static void BM_CipherEncode_Project(benchmark::State& state) {
    setKey();
    const std::string plain = randomBytes(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        bool allocated = false;
        int length = 0;
        char* out = cCustomEncrypt::encryptWithOffset(plain.data(), static_cast<int>(plain.size()), 201, &length,
                                                      &allocated);
        benchmark::DoNotOptimize(out);
        if (allocated) delete[] out;
    }
    setBytes(state, plain.size());
}
BENCHMARK(BM_CipherEncode_Project)->Apply(sizes);

static void BM_CipherEncode_Reference(benchmark::State& state) {
    setKey();
    std::string key = randomBytes(cCustomEncrypt::KEY_SIZE);
    const std::string plain = randomBytes(static_cast<size_t>(state.range(0)));
    // A fair reference XORs a word at a time: the key is laid out once with its first word
    // repeated past its end, so every 8-byte window from any offset below the key's size is
    // contiguous, and the offset wraps by whole words (the key's size is a multiple of 8).
    static_assert(cCustomEncrypt::KEY_SIZE % 8 == 0, "the key wraps by whole words");
    std::string wide = key + key.substr(0, 8);
    std::vector<unsigned char> mixed(plain.size());
    std::vector<unsigned char> out(plain.size() / 3 * 4 + 8);
    for (auto _ : state) {
        size_t k = 201;
        size_t i = 0;
        for (; i + 8 <= plain.size(); i += 8) {
            uint64_t a, b;
            std::memcpy(&a, plain.data() + i, 8);
            std::memcpy(&b, wide.data() + k, 8);
            a ^= b;
            std::memcpy(mixed.data() + i, &a, 8);
            k += 8;
            if (k >= static_cast<size_t>(cCustomEncrypt::KEY_SIZE)) k -= cCustomEncrypt::KEY_SIZE;
        }
        for (; i < plain.size(); ++i) {
            mixed[i] = static_cast<unsigned char>(plain[i] ^ wide[k]);
            if (++k == static_cast<size_t>(cCustomEncrypt::KEY_SIZE)) k = 0;
        }
        int n = EVP_EncodeBlock(out.data(), mixed.data(), static_cast<int>(mixed.size()));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    setBytes(state, plain.size());
}
BENCHMARK(BM_CipherEncode_Reference)->Apply(sizes);

// --- a reply: decipher and parse against the parse alone ---------------------------------

static void BM_ReplyDecode_Project(benchmark::State& state) {
    setKey();
    const std::string json = replyJson(static_cast<size_t>(state.range(0)));
    bool allocated = false;
    int length = 0;
    char* cipher = cCustomEncrypt::encryptWithOffset(json.data(), static_cast<int>(json.size()), 77, &length,
                                                     &allocated);
    const std::string body(cipher, static_cast<size_t>(length));
    if (allocated) delete[] cipher;
    // A tree per call, freed in the loop, on both sides: a reply's tree lives for one handler.
    for (auto _ : state) {
        Json::Value root;
        std::string error;
        int code = cResponse::decodeBody(body.data(), body.size(), root, error);
        if (code != 0) state.SkipWithError("reply not decoded");
        benchmark::DoNotOptimize(root);
    }
    setBytes(state, json.size());
}
// At 1 MB a call takes tens of milliseconds: a floor on the time keeps several calls a
// repetition however short the command line's minimum time is.
static void replySizes(benchmark::internal::Benchmark* b) {
    sizes(b);
    b->MinTime(0.5);
}
BENCHMARK(BM_ReplyDecode_Project)->Apply(replySizes);

static void BM_ReplyDecode_Reference(benchmark::State& state) {
    const std::string json = replyJson(static_cast<size_t>(state.range(0)));
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        Json::Value root;
        std::string errors;
        bool ok = reader->parse(json.data(), json.data() + json.size(), &root, &errors);
        if (!ok) state.SkipWithError("not parsed");
        benchmark::DoNotOptimize(root);
    }
    setBytes(state, json.size());
}
BENCHMARK(BM_ReplyDecode_Reference)->Apply(replySizes);
