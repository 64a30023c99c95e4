// Every place that reads JSON, handed a text nested 1200 levels deep (past the parser's own
// stack limit, where it used to throw and end the process): each takes its own failure path,
// logs a diagnostic, and the program goes on to read a sound text at the same place.
#include "tests/patch/PatchTestSupport.h"

#include "Classes/cGameDataFile.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cKeyFile.h"
#include "Classes/core/cResponse.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"

#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/tilemap/TMXTiledMap.h"

#include <functional>

using namespace patchtest;

namespace {

// Brackets are balanced and the text is well-formed JSON, so depth alone can make a parser refuse
// it.
std::string deepArray() { return std::string(1200, '[') + std::string(1200, ']'); }

// The same depth through objects: three levels would read {"a":{"a":{"a":1}}}. Using both shapes
// catches a limit that counts just one kind of container.
std::string deepObject() {
    std::string text;
    for (int i = 0; i < 1200; ++i) text += "{\"a\":";
    return text + "1" + std::string(1200, '}');
}

// The game-data archive holding one table, as the connect step opens it.
void openArchiveWith(const std::string& member, const std::string& text) {
    std::string zip = makeZip({{"gamedata/" + member, text}});
    // A writable copy, because xorData changes the bytes in place.
    std::vector<unsigned char> bytes(zip.begin(), zip.end());
    cGameDataFile* file = cGameDataFile::sharedGameDataFile();
    // Scrambled with the file object's own word, since opening the archive undoes the scrambling.
    // XOR with the same word twice gives back the zip.
    cGameDataFile::xorData(bytes.data(), bytes.size(), 0, file->getScrambleWord());
    file->openZipFromMemory(bytes.data(), bytes.size());
}

// A successful HTTP reply whose body is the text enciphered as the server sends it.
int replyCode(const std::string& text) {
    std::vector<unsigned char> key(512);
    // The cast keeps the low eight bits: i = 1 gives 8, and i = 37 gives 260, stored as 4. The
    // values are arbitrary; what matters is that enciphering here and deciphering in cResponse use
    // the same table.
    for (int i = 0; i < 512; ++i) key[i] = static_cast<unsigned char>(i * 7 + 1);
    cCustomEncrypt::setKeyTable(key.data(), key.size());
    int length = 0;
    bool allocated = false;
    char* cipher = cCustomEncrypt::encryptWithOffset(text.data(), static_cast<int>(text.size()), 33, &length,
                                                     &allocated);
    auto* request = new eng::HttpRequest();
    auto* response = new eng::HttpResponse(request);
    request->release();
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(cipher, cipher + length));
    // The flag says whether the cipher text is a new buffer that the caller must free. It is freed
    // only after the response has been given its own copy.
    if (allocated) delete[] cipher;
    int code;
    {
        // The inner scope destroys the reply before the response it was built from is released.
        cResponse reply(response);
        code = reply.getSuccess();
    }
    response->release();
    return code;
}

class DeepJson : public PatchTest {};

// Each row runs three times: deep arrays, deep objects, then a sound text. The same test function
// must report failure twice and then success, which also proves that its check can tell the two
// apart.
TEST_F(DeepJson, EveryParseSiteTakesItsFailurePathAndTheNextReadWorks) {
    struct Site {
        const char* what;
        // Reads the text at the site; true when the site's failure path was taken.
        std::function<bool(const std::string&)> fails;
        // A sound text for the same site, read afterwards.
        std::string sound;
        // What the log must show for the deep text.
        const char* diagnostic;
    };
    eng::FileUtils::getInstance()->addSearchPath(root());
    // The sign of failure differs by row: a code such as -3 or 1, a false or null result, an empty
    // table, a default, or an earlier value that has to survive.
    const Site sites[] = {
        {"a game reply", [](const std::string& t) { return replyCode(t) == -3; }, R"({"result": 0})",
         "reply: not valid JSON"},
        {"config.bin", [](const std::string& t) { return g_Config.load(t, 0, 0) == 1; }, "{}",
         "config.bin: not valid JSON"},
        {"the key file", [](const std::string& t) { return !cKeyFile::sharedKeyFile()->loadFromText(t); },
         R"({"packet_key": ")" + std::string(1024, 'a') + R"(", "scramble_word": "0x1f"})",
         "the key file: not valid JSON"},
        {"the settings file",
         [this](const std::string& t) {
             put(cSetting::getSettingFileName(), t);
             // Cleared before loading, so a value left from an earlier read cannot pass for a
             // loaded one. The sound text sets 4096, which is not 0.
             g_Setting.SetPatchSwitch(0);
             g_Setting.Load();
             return g_Setting.GetPatchSwitch() == 0;
         },
         R"({"patchoff": 4096})", "setting.json: not valid JSON"},
        {"the patch list",
         [this](const std::string& t) { return !manager()->checkUpdate(t.data(), t.size(), layer); },
         R"({"dir_root": "r", "file": []})", "the patch list: not valid JSON"},
        {"balance_table.json",
         [](const std::string& t) {
             g_BalanceTable.initFromData(reinterpret_cast<const unsigned char*>(t.data()), t.size());
             return g_BalanceTable.empty();
         },
         R"({"balance_data": [{"gametype": 1}]})", "balance_table.json: not valid JSON"},
        {"s_every-ranking.json",
         [](const std::string& t) {
             // The table is read through the archive, so a new archive holding this text has to be
             // opened before init.
             openArchiveWith("s_every-ranking.json", t);
             g_everyrank.init();
             return g_everyrank.getRewardsRank().empty();
         },
         R"({"Reward-Rank": [{"title": "t", "start": 1, "end": 3}]})", "s_every-ranking.json: not valid JSON"},
        {"s_petscript.json",
         [](const std::string& t) {
             openArchiveWith("s_petscript.json", t);
             // Index 7 is the one that the sound text defines, so a null name means that no pet
             // was read.
             g_petdata.init();
             return g_petdata.getPetName(7) == nullptr;
         },
         R"({"Pet": [{"PetIndex": 7, "Name": "Cat"}]})", "s_petscript.json: not valid JSON"},
        {"s_regularEvent.json",
         [](const std::string& t) {
             openArchiveWith("s_regularEvent.json", t);
             // A new local layer for each call, so stuffs from an earlier read cannot hide a
             // failure.
             cRegularSpecialEventLayer event;
             event.getScript();
             return event.getStuffs().empty();
         },
         R"({"eventStuff1": {"probability": 10, "count": 1, "list": ["p"]}})", "s_regularEvent.json: not valid JSON"},
        {"the platform's login answer",
         [](const std::string& t) {
             // A good answer comes first, so the failed one has something to spoil. The old token
             // must survive the deep text, while the sound text replaces it with "new".
             g_Kakao.onLogin(0, 200, 0, R"({"access_token": "kept"})");
             g_Kakao.onLogin(0, 200, 0, t);
             return g_Kakao.getAccessToken() == "kept";
         },
         R"({"access_token": "new"})", "platform login answer: not valid JSON"},
        {"the platform's local user",
         [](const std::string& t) {
             g_Kakao.getLocalUser().userId = "kept";
             g_Kakao.parserLocalUser(t);
             return g_Kakao.getLocalUser().userId == "kept";
         },
         R"({"user_id": "u1"})", "platform JSON: not valid JSON"},
        {"the platform's friends",
         [](const std::string& t) {
             g_Kakao.parserFriends(R"({"friends_info": [{"user_id": "kept"}]})");
             g_Kakao.parserFriends(t);
             // The size alone would not do: the sound text also gives exactly one friend, "f2", so
             // the id decides whether the old list was kept.
             return g_Kakao.getFriends().size() == 1 && g_Kakao.getFriends()[0]->userId == "kept";
         },
         R"({"friends_info": [{"user_id": "f2"}]})", "platform JSON: not valid JSON"},
        {"a scene file",
         [](const std::string& t) {
             // Uses the reader directly, without the scene cache, and takes a null root as the
             // failure.
             eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
             auto* reader = new eng::CCBReader(library);
             std::vector<unsigned char> bytes(t.begin(), t.end());
             eng::Node* node = reader->readNodeGraphFromData(bytes, nullptr, eng::Size(480, 320));
             reader->release();
             return node == nullptr;
         },
         R"({"root": {"type": "Node"}})", "not a scene file"},
        {"a sprite sheet",
         [](const std::string& t) { return !eng::SpriteFrameCache::getInstance()->addSpriteFramesWithJson("s.plist", t); },
         R"({"frames": {}})", "not a sprite sheet"},
        {"a particle file",
         [this](const std::string& t) {
             put("fx.plist", t);
             // The same file name is rewritten on each run, so what the file lookup remembers is
             // dropped before the file is read again.
             eng::FileUtils::getInstance()->purgeCachedEntries();
             eng::ParticleSystem* p = eng::ParticleSystem::create("fx.plist");
             // Failure here is not a null pointer: a system is still created, with 150 particles.
             // The sound text asks for 40, so the count tells the two apart.
             return p && p->getTotalParticles() == 150;
         },
         R"({"totalParticles": 40})", "not a particle file"},
        {"a tile map",
         [](const std::string& t) { return eng::TMXTiledMap::createWithJson(t, "m.tmx") == nullptr; },
         R"({"width": 2, "height": 2, "tilewidth": 8, "tileheight": 8, "layers": []})", "not valid JSON"},
    };
    for (const Site& site : sites) {
        SCOPED_TRACE(site.what);
        for (const std::string& deep : {deepArray(), deepObject()}) {
            // A new capture for each deep text, so the message logged for the arrays cannot
            // satisfy the check for the objects.
            eng::ScopedLogCapture log;
            EXPECT_TRUE(site.fails(deep));
            EXPECT_TRUE(log.contains(site.diagnostic));
        }
        // The site still reads what is sound.
        eng::ScopedLogCapture log;
        // Comes after both failures at the same site, so it also shows that they left nothing
        // behind that blocks a later read.
        EXPECT_FALSE(site.fails(site.sound));
    }
}

} // namespace
