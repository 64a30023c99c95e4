// The texts the Java side hands over: the first byte picks the input, its sign bit whether the
// answer reports success, the rest is the text. The platform's JSON answers (login, local user,
// friends, resume, message, timeline): the facade parses and keeps what it needs, and a failed
// parse keeps the token and the local user as they were. Then the other strings: the store's
// purchase record and its signature (split at "\n--signature--\n") as a purchase's result
// brings them, the game-server address the configuration builds its URLs from, onInit's storage
// path and language (the path under this target's scratch folder), the resource folders (one a
// line) the file lookup searches, and the key file's text. Nothing may crash or throw.
#include "fuzz/FuzzSupport.h"

#include "Classes/core/NativeEntries.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cKeyFile.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cRequest.h"
#include "Classes/data/cConfig.h"
#include "Classes/popup/cShopPending.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A configuration that names the zone, so the address is what decides the game URL.
const char* const kConfig = R"({"config": [{"name": "real", "patchUrl": "http://127.0.0.1:9/cdn/"}]})";

// The storage path as the app would give it, kept inside the scratch folder: the leftovers
// sweep deletes files under it.
std::string scratchPath(const std::string& text) {
    std::string path;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "..") == 0) {
            ++i;
            continue;
        }
        path += text[i];
    }
    return fuzzsupport::scratchRoot() + "init/" + path;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        if (nl > start) out.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::setUpScratchRoot("platform"), true);
    (void)ready;
    if (size == 0) return 0;
    const std::string json(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int type = (data[0] & 0x80) ? 1 : 0;
    switch (data[0] % 12) {
    case 0: g_Kakao.onLogin(type, 200, 0, json); break;
    case 1: g_Kakao.onLocalUser(type, 200, 0, json); break;
    case 2: g_Kakao.onFriends(type, 200, 0, json); break;
    case 3: g_Kakao.onResume(type, 200, 0, json); break;
    case 4: g_Kakao.onMessage(type, 200, 0, json); break;
    case 5: g_Kakao.onTimeline(type, 200, 0, json); break;
    case 6: {
        const auto parts = fuzzsupport::cut(data + 1, size - 1, "\n--signature--\n");
        const sPurchaseArg arg(type ? 524296 : 0, 0, parts.first, parts.second);
        applyNativeBuy(arg);
        (void)cShopPending::productOf(arg);
        g_Purchase.onConsume(arg);
        for (const cShopPending::sRecord& r : cShopPending::load()) (void)r.sku.size();
        cShopPending::remove(arg.purchaseData);
        // With no purchase screen attached the result is held for the next one; none comes here.
        g_Purchase.forgetHeld(arg.purchaseData);
        // A text the Java side would not give (it hands over well-formed UTF-8) is not stored as
        // it came, so it cannot be crossed off by that text; each input starts with no records.
        std::remove((fuzzsupport::scratchRoot() + cShopPending::kFileName).c_str());
        break;
    }
    case 7: {
        g_Config = cConfig();
        cConfig::PlatformAnswers answers;
        answers.isAlpha = [] { return false; };
        answers.gameServerUrl = [&json](std::string& out) {
            out = json;
            return !out.empty();
        };
        g_Config.setPlatformAnswers(answers);
        (void)g_Config.load(kConfig, 0, 0);
        cRequest request("login");
        (void)request.getUrl().size();
        g_Config = cConfig();
        break;
    }
    case 8: {
        const auto parts = fuzzsupport::cut(data + 1, size - 1, "\n--language--\n");
        const std::string root = scratchPath(parts.first);
        applyNativeInit(type ? nullptr : &root, &parts.first, &parts.second);
        g_Config.initLanguageType();
        (void)g_Config.getLocalizeTitle().size();
        // Back to the scratch root, with the search paths the language added dropped.
        applyNativeInit(&fuzzsupport::scratchRoot(), nullptr, nullptr);
        eng::FileUtils::getInstance()->setSearchPaths({});
        g_Config = cConfig();
        break;
    }
    case 9: {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        const std::vector<std::string> folders = linesOf(json);
        if (!folders.empty()) files->setSearchPaths(folders);
        for (const char* name : {"lb_ccb/main.ccbi", "keys.json", "../keys.json", ""}) {
            (void)files->fullPathForFilename(name);
            (void)files->packagedPathFor(name);
            (void)files->isFileExist(name);
        }
        files->setSearchPaths({});
        break;
    }
    case 10: {
        cKeyFile keys;
        (void)keys.loadFromText(json);
        // And as the file the lookup finds.
        const std::string path = fuzzsupport::scratchRoot() + "keys.json";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f) {
            std::fwrite(json.data(), 1, json.size(), f);
            std::fclose(f);
            (void)keys.load(path);
        }
        break;
    }
    default: g_Kakao.onMessageCurPopup(type, 200, 0, json); break;
    }
    for (const sFriend* f : g_Kakao.getFriends()) (void)f->userId.size();
    for (const sAppFriend* f : g_Kakao.getAppFriends()) (void)g_Kakao.getNickName(f->userId);
    fuzzsupport::endInput();
    return 0;
}
