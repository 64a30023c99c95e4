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
#include "engine/platform/Log.h"

#include <memory>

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

struct sDataFile {
    int gameType;
    const char* file;
    Reader usable;   // null: the game's own whole check below decides
};

// By game type: the files of the archive its round reads.
const sDataFile kFiles[] = {
    {1, "gamedata/pattern.json", cGameDataCheck::isJsonDocument},
    {1, "gamedata/pattern_table.json", cGameDataCheck::isJsonDocument},
    {2, "gamedata/rhythm.csv", cGameDataCheck::isCsvWithRows},
    {3, "gamedata/kpdata.dt", cGameDataCheck::isLevelFile},
    {4, "gamedata/jump_note.csv", JPNoteReader::isUsable},
    {5, "gamedata/cn_pattern.bin", cannonPatterns},
    {6, "gamedata/puzzle.csv", cGameDataCheck::isCsvWithRows},
    {8, "gamedata/typing_pattern.json", cGameDataCheck::isJsonDocument},
    {9, "gamedata/seqmemory.csv", memorySequences},
    {10, "gamedata/flipper.json", fptuning::isPlayable},
    {12, "gamedata/zumazunk.json", nullptr},
    {14, "gamedata/blockzunk.json", BPGameLayer::isUsableScript},
    {15, "gamedata/card_pattern.json", cGameDataCheck::isJsonDocument},
    {16, "gamedata/mathzunk_pattern.json", cGameDataCheck::isJsonDocument},
    {17, "gamedata/cutting_pattern.json", cGameDataCheck::isJsonDocument},
    {18, "gamedata/picturezunk.json", PPGameLayer::isUsableScript},
    {20, "gamedata/linkzunk.json", LPGameLayer::isUsableScript},
    {21, TGPPatternLayer::kFile, loadsWhole<TGPPatternLayer>},
    {22, "gamedata/DivideZunk_Pattern.json", loadsWhole<DVPatternMaker>},
    {23, "gamedata/zunkdang.json", PDConfig::isPlayable},
    {24, "gamedata/flowgamedata.csv", cGameDataCheck::isCsvWithRows},
    {25, "gamedata/CrossZunk_Pattern.json", loadsWhole<CRPatternMaker>},
    {26, "gamedata/changeZunk.json", loadsWhole<TFOPatternLoadLayer>},
    {27, "gamedata/bah2_pattern.json", cGameDataCheck::isJsonDocument},
    {27, "gamedata/bah2_pattern_group.json", cGameDataCheck::isJsonDocument},
    {28, "gamedata/LadderZunk_Pattern.json", loadsWhole<LDPatternMaker>},
    {29, "gamedata/kpdata2.dt", cGameDataCheck::isLevelFile},
    {30, "gamedata/copZunk.json", loadsWhole<COPPatternLoadLayer>},
    {31, "gamedata/zumazunk2.json", ZM2GameLayer::isUsableScript},
    {32, "gamedata/BasketZunk_Pattern.json", loadsWhole<BKPatternMaker>},
    {34, "gamedata/molezunk.json", cGameDataCheck::isJsonDocument},
    {35, "gamedata/EscapeZunk_Pattern.json", loadsWhole<ESPatternMaker>},
    {36, "gamedata/balance_table.json", sWAPTuning::isPlayable},
    {37, "gamedata/HeadingZunk_Pattern.json", loadsWhole<HDPatternMaker>},
    {38, FGPatternLoadLayer::kFile, loadsWhole<FGPatternLoadLayer>},
    {39, "gamedata/fly_note.csv", flyNotes},
    {40, cSzechwanNodeMaker::kFile, cSzechwanNodeMaker::isUsable},
};

// The games whose own loader checks more than the format (the whole round's needs).
bool wholeCheck(int gameType) {
    if (gameType == 12) return ZMGameLayer::hasPlayableScript();
    return true;
}

} // namespace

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
