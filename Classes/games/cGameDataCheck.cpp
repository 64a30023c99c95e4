#include "games/cGameDataCheck.h"

#include "Classes/Flyzunk/FLYGamePlatformMgr.h"
#include "Classes/Flipper/FPTuning.h"
#include "Classes/Jumper/JPNote.h"
#include "Classes/cGameDataFile.h"
#include "Classes/crossZunk/CRPatternMaker.h"
#include "Classes/divideZunk/DVPatternMaker.h"
#include "Classes/games/basket/BKPatternMaker.h"
#include "Classes/games/escape/ESPatternMaker.h"
#include "Classes/games/heading/HDPatternMaker.h"
#include "Classes/ladderZunk/LDPatternMaker.h"
#include "Classes/tfoZunk/TFOPatternLoadLayer.h"
#include "Classes/games/cardslide/COPPatternLoadLayer.h"
#include "Classes/targetZunk/TGPPatternLayer.h"
#include "games/bubblepit/PDConfig.h"
#include "Classes/games/dodgeball/FGPatternLoadLayer.h"
#include "Classes/games/connect/cSzechwanNodeMaker.h"
#include "games/cannon/CNPatternManager.h"
#include "games/chain/ZMGameLayer.h"
#include "games/chain2/ZM2GameLayer.h"
#include "games/memory/cSEQNoteMaker.h"
#include "games/picture/PPGameLayer.h"
#include "games/stones/LPGameLayer.h"
#include "games/tapgroup/BPGameLayer.h"
#include "games/watertank/WAPTankLayer.h"

#include "engine/base/Json.h"
#include "engine/base/StorageWorker.h"
#include "engine/platform/Log.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace {

typedef bool (*Reader)(const unsigned char*, size_t);

bool memorySequences(const unsigned char* bytes, size_t size) {
    cSEQNoteMaker sequences;
    sequences.parse(bytes, size);   // no shuffle: the round's random numbers stay untouched
    return !sequences.empty();
}

bool cannonPatterns(const unsigned char* bytes, size_t size) {
    CNPatternManager patterns;
    return patterns.loadBin(bytes, size) && patterns.isValid();
}

// The pattern games' makers refuse a file whole, so loading one into a scratch maker is the check.
template <class Maker>
bool loadsWhole(const unsigned char* bytes, size_t size) {
    Maker patterns;
    return patterns.loadFromBytes(bytes, size);
}

bool flyNotes(const unsigned char* bytes, size_t size) { return FLYGamePlatformMgr::IsPlayable(bytes, size); }

// Where a member can be judged ahead of the tap. Off the frame thread only readers that make no
// engine node, touch no global, draw no random number; the pattern loaders that are layers, and
// the game whose own check reads its round's shared state, are judged on the frame thread.
enum eAhead { kWorker, kFrame };

struct sDataFile {
    int gameType;
    const char* file;
    Reader usable;   // null: the game's own whole check below decides
    eAhead ahead;
};

// By game type: the files of the archive its round reads.
const sDataFile kFiles[] = {
    {1, "gamedata/pattern.json", cGameDataCheck::isJsonDocument, kWorker},
    {1, "gamedata/pattern_table.json", cGameDataCheck::isJsonDocument, kWorker},
    {2, "gamedata/rhythm.csv", cGameDataCheck::isCsvWithRows, kWorker},
    {3, "gamedata/kpdata.dt", cGameDataCheck::isLevelFile, kWorker},
    {4, "gamedata/jump_note.csv", JPNoteReader::isUsable, kWorker},
    {5, "gamedata/cn_pattern.bin", cannonPatterns, kWorker},
    {6, "gamedata/puzzle.csv", cGameDataCheck::isCsvWithRows, kWorker},
    {8, "gamedata/typing_pattern.json", cGameDataCheck::isJsonDocument, kWorker},
    {9, "gamedata/seqmemory.csv", memorySequences, kWorker},
    {10, "gamedata/flipper.json", fptuning::isPlayable, kWorker},
    {12, "gamedata/zumazunk.json", nullptr, kFrame},
    {14, "gamedata/blockzunk.json", BPGameLayer::isUsableScript, kWorker},
    {15, "gamedata/card_pattern.json", cGameDataCheck::isJsonDocument, kWorker},
    {16, "gamedata/mathzunk_pattern.json", cGameDataCheck::isJsonDocument, kWorker},
    {17, "gamedata/cutting_pattern.json", cGameDataCheck::isJsonDocument, kWorker},
    {18, "gamedata/picturezunk.json", PPGameLayer::isUsableScript, kWorker},
    {20, "gamedata/linkzunk.json", LPGameLayer::isUsableScript, kWorker},
    {21, TGPPatternLayer::kFile, loadsWhole<TGPPatternLayer>, kFrame},
    {22, "gamedata/DivideZunk_Pattern.json", loadsWhole<DVPatternMaker>, kWorker},
    {23, "gamedata/zunkdang.json", PDConfig::isPlayable, kWorker},
    {24, "gamedata/flowgamedata.csv", cGameDataCheck::isCsvWithRows, kWorker},
    {25, "gamedata/CrossZunk_Pattern.json", loadsWhole<CRPatternMaker>, kWorker},
    {26, "gamedata/changeZunk.json", loadsWhole<TFOPatternLoadLayer>, kFrame},
    {27, "gamedata/bah2_pattern.json", cGameDataCheck::isJsonDocument, kWorker},
    {27, "gamedata/bah2_pattern_group.json", cGameDataCheck::isJsonDocument, kWorker},
    {28, "gamedata/LadderZunk_Pattern.json", loadsWhole<LDPatternMaker>, kWorker},
    {29, "gamedata/kpdata2.dt", cGameDataCheck::isLevelFile, kWorker},
    {30, "gamedata/copZunk.json", loadsWhole<COPPatternLoadLayer>, kFrame},
    {31, "gamedata/zumazunk2.json", ZM2GameLayer::isUsableScript, kWorker},
    {32, "gamedata/BasketZunk_Pattern.json", loadsWhole<BKPatternMaker>, kWorker},
    {34, "gamedata/molezunk.json", cGameDataCheck::isJsonDocument, kWorker},
    {35, "gamedata/EscapeZunk_Pattern.json", loadsWhole<ESPatternMaker>, kWorker},
    {36, "gamedata/balance_table.json", sWAPTuning::isPlayable, kWorker},
    {37, "gamedata/HeadingZunk_Pattern.json", loadsWhole<HDPatternMaker>, kWorker},
    {38, FGPatternLoadLayer::kFile, loadsWhole<FGPatternLoadLayer>, kFrame},
    {39, "gamedata/fly_note.csv", flyNotes, kWorker},
    {40, cSzechwanNodeMaker::kFile, cSzechwanNodeMaker::isUsable, kWorker},
};

// The games whose own loader checks more than the format (the whole round's needs).
bool wholeCheck(int gameType) {
    if (gameType == 12) return ZMGameLayer::hasPlayableScript();
    return true;
}

const size_t kFileCount = sizeof(kFiles) / sizeof(kFiles[0]);

// The first member of the game type at or after `from`; kFileCount when there is none.
size_t nextMember(int gameType, size_t from) {
    while (from < kFileCount && kFiles[from].gameType != gameType) ++from;
    return from;
}

// A member judged on the reads worker; the worker stores its verdict once.
enum eVerdict { kPending, kUsable, kUnusable };
typedef std::shared_ptr<std::atomic<int>> WorkerVerdict;

// What was judged ahead of the tap for one game type, under one archive generation.
struct sJudgement {
    unsigned generation = 0;
    size_t next = 0;        // where the next member to judge is looked for in kFiles
    bool refused = false;   // a member missing or judged unusable
    std::vector<WorkerVerdict> onWorker;
};
std::map<int, sJudgement> s_judged;   // frame thread only, as the archive
unsigned s_spotChecks = 0;

// A reader run ahead says nothing: a file it refuses is judged again by the tap, which logs the
// reason and the refusal where the player is refused; what it says of a file it accepts the
// round's own loader says again when it reads the file.
bool judgedQuietly(const sDataFile& f, const unsigned char* bytes, size_t size) {
    eng::ScopedLogMute mute;
    return f.usable ? f.usable(bytes, size) : wholeCheck(f.gameType);
}

} // namespace

bool cGameDataCheck::judgeAhead(int gameType) {
    cGameDataFile* archive = cGameDataFile::sharedGameDataFile();
    if (archive->getMemberCount() == 0) return false;   // every type passes: nothing to judge
    auto found = s_judged.find(gameType);
    if (found == s_judged.end() || found->second.generation != archive->getGeneration()) {
        sJudgement fresh;
        fresh.generation = archive->getGeneration();
        found = s_judged.insert_or_assign(gameType, std::move(fresh)).first;
    }
    sJudgement& j = found->second;
    j.next = nextMember(gameType, j.next);
    if (j.refused || j.next >= kFileCount) return false;
    const sDataFile& f = kFiles[j.next];
    j.next = nextMember(gameType, j.next + 1);
    // The archive is read here, on the frame thread: its readers share one read position.
    unsigned long size = 0;
    std::shared_ptr<unsigned char> bytes(archive->getFileData(f.file, "rb", &size), std::default_delete<unsigned char[]>());
    if (!bytes) {
        j.refused = true;   // the tap names it missing
        return false;
    }
    if (f.ahead == kFrame) {
        if (!judgedQuietly(f, bytes.get(), size)) j.refused = true;
    } else {
        auto verdict = std::make_shared<std::atomic<int>>(kPending);
        j.onWorker.push_back(verdict);
        const sDataFile* file = &f;
        eng::StorageWorker::reads().post([file, bytes, size, verdict] {
            verdict->store(judgedQuietly(*file, bytes.get(), size) ? kUsable : kUnusable, std::memory_order_release);
        });
    }
    return !j.refused && j.next < kFileCount;
}

bool cGameDataCheck::hasUsableVerdict(int gameType) {
    auto found = s_judged.find(gameType);
    if (found == s_judged.end()) return false;
    const sJudgement& j = found->second;
    if (j.generation != cGameDataFile::sharedGameDataFile()->getGeneration() || j.refused) return false;
    if (nextMember(gameType, j.next) < kFileCount) return false;   // not every member judged yet
    for (const WorkerVerdict& v : j.onWorker)
        if (v->load(std::memory_order_acquire) != kUsable) return false;   // the frame never waits
    return true;
}

unsigned cGameDataCheck::spotChecks() { return s_spotChecks; }

bool cGameDataCheck::isJsonDocument(const unsigned char* bytes, size_t size) {
    Json::Value root;
    return bytes && size > 0 && eng::parseJson(reinterpret_cast<const char*>(bytes), size, root) &&
           (root.isObject() || root.isArray()) && !root.empty();
}

bool cGameDataCheck::isCsvWithRows(const unsigned char* bytes, size_t size) {
    if (!bytes) return false;
    bool row = false;
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = bytes[i];
        if (c == 0) return false;   // a text table holds no NUL: the file is something else or cut
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ',') row = true;
    }
    return row;
}

bool cGameDataCheck::isLevelFile(const unsigned char* bytes, size_t size) {
    return bytes && size >= 8;   // the header and the first level's count
}

std::string cGameDataCheck::unreadableFile(int gameType) {
    // The lobby is reached only once the archive is open; with none open (a screen built on its
    // own) there is nothing to judge the game by.
    if (cGameDataFile::sharedGameDataFile()->getMemberCount() == 0) return std::string();
    // Judged usable ahead, from the archive as it is now: nothing a judgement here would say.
    if (hasUsableVerdict(gameType)) return std::string();
    ++s_spotChecks;
    for (const sDataFile& f : kFiles) {
        if (f.gameType != gameType) continue;
        unsigned long size = 0;
        std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(f.file, "rb", &size));
        const bool ok = bytes && (f.usable ? f.usable(bytes.get(), size) : wholeCheck(gameType));
        if (!ok) {
            eng::log("[W] cGameDataCheck - game type %d cannot start: %s %s", gameType, f.file,
                     bytes ? "cannot be read" : "is missing");
            return f.file;
        }
    }
    return std::string();
}
