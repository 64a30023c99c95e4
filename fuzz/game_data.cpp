// Every game's downloaded data file through the reader the game uses: the first byte picks the
// file, the rest is its content. Readers with an in-memory entry get the bytes directly; the
// others find them in a game-data archive opened as the connect step opens the downloaded one.
// The files come from the patch server, so no content may crash, throw or read out of bounds.
#include "fuzz/FuzzSupport.h"

#include "Classes/Flyzunk/FLYGamePlatformMgr.h"
#include "Classes/Flipper/FPLaunchManager.h"
#include "Classes/Flipper/FPObstacleManager.h"
#include "Classes/Flipper/FPPlayer.h"
#include "Classes/Flipper/FPTuning.h"
#include "Classes/Jumper/JPCash.h"
#include "Classes/Jumper/JPNote.h"
#include "Classes/Typing/TPGameWordDataManager.h"
#include "Classes/cardZunk/CPQueMaker.h"
#include "Classes/cuttingZunk/CUTBubblePatternMaker.h"
#include "Classes/crossZunk/CRPatternMaker.h"
#include "Classes/divideZunk/DVPatternMaker.h"
#include "Classes/ladderZunk/LDPatternMaker.h"
#include "Classes/targetZunk/TGPPatternLayer.h"
#include "Classes/games/dodgeball/FGPatternLoadLayer.h"
#include "Classes/tfoZunk/TFOPatternLoadLayer.h"
#include "Classes/games/cardslide/COPPatternLoadLayer.h"
#include "Classes/games/bubble/STNoteMaker.h"
#include "Classes/games/basket/BKPatternMaker.h"
#include "Classes/games/heading/HDPatternMaker.h"
#include "Classes/games/bubblepit/PDConfig.h"
#include "Classes/games/cannon/CNPatternManager.h"
#include "Classes/games/chain/ZMMap.h"
#include "Classes/games/chain/ZMPatternMgr.h"
#include "Classes/games/chain/ZMScript.h"
#include "Classes/games/chain2/ZM2GameLayer.h"
#include "Classes/games/connect/cSzechwanNodeMaker.h"
#include "Classes/games/escape/ESPatternMaker.h"
#include "host/native/Classes/games/escape/ESSolver.h"
#include "Classes/games/flow/cFlowNoteMaker.h"
#include "Classes/games/memory/cSEQNoteMaker.h"
#include "Classes/games/picture/PPGameLayer.h"
#include "Classes/games/rhythm/PTRNoteMaker.h"
#include "Classes/games/stones/LPGameLayer.h"
#include "Classes/games/tapgroup/BPGameLayer.h"
#include "Classes/games/touch/cmBubbleManager.h"
#include "Classes/games/touch/cmRandom_Pattern.h"
#include "Classes/games/watertank/WAPTankLayer.h"
#include "Classes/games/whackamole/cMOPLayer.h"
#include "engine/base/Ref.h"

#include <json/json.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::setUpScratchRoot("gamedata"), true);
    (void)ready;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 32) {
    case 0: {   // the touch game's patterns
        fuzzsupport::openArchiveWith("pattern.json", text);
        if (cmBubbleManager* bubbles = cmBubbleManager::create()) {
            bubbles->retain();
            bubbles->Init();
            bubbles->release();
        }
        break;
    }
    case 1: {
        fuzzsupport::openArchiveWith("pattern_table.json", text);
        cmRandom_Pattern table;
        table.InitData();
        break;
    }
    case 2: PTRNoteMaker::loadFromData(bytes(text), text.size()); break;
    case 3: {
        CNPatternManager patterns;
        patterns.loadBin(bytes(text), text.size());
        break;
    }
    case 4: {
        std::vector<STNoteMaker::sSTNoteData> notes;
        STNoteMaker::parse(bytes(text), text.size(), notes);
        break;
    }
    case 5: {
        TPGameWordDataManager words;
        words.loadFromData(text.data(), text.size());
        break;
    }
    case 6: {
        cSEQNoteMaker notes;
        notes.loadFromBytes(bytes(text), text.size());
        break;
    }
    case 7: {   // the path-chain game's script: its map and its bubble patterns
        fuzzsupport::openArchiveWith("zumazunk.json", text);
        Json::Value script;
        if (zm::readScript(script)) {
            std::vector<eng::Point> points;
            ZMMap::pointsFromScript(script, points);
            ZMPatternMgr patterns;
            patterns.addFromScript(script);
        }
        break;
    }
    case 8: {
        CPQueMaker cards;
        cards.loadFromText(text.data(), text.size());
        break;
    }
    case 9: {
        CUTBubblePatternMaker waves;
        waves.loadFromText(text.data(), text.size());
        break;
    }
    case 10: {
        cFlowNoteMaker flows;
        flows.loadFromData(bytes(text), text.size());
        break;
    }
    case 11: {
        fuzzsupport::openArchiveWith("molezunk.json", text);
        if (cMOPLayer* mole = cMOPLayer::create()) {
            mole->retain();
            mole->loadScript();
            mole->release();
        }
        break;
    }
    case 12: {   // the garbage-sorting patterns, then the feed's look-ups they allow
        DVPatternMaker patterns;
        if (patterns.loadFromBytes(bytes(text), text.size())) {
            const std::vector<int>& select = patterns.GetRandomPatternList();
            for (int k = 0; k < DVPatternMaker::kLists; ++k) (void)patterns.GetPattern(k, select[k]);
        }
        break;
    }
    case 13: {   // the match game's file: its own check, then the layer's reading of it
        BPGameLayer::isUsableScript(bytes(text), text.size());
        fuzzsupport::openArchiveWith("blockzunk.json", text);
        if (BPGameLayer* match = BPGameLayer::create()) {
            match->retain();
            match->loadScript();
            match->release();
        }
        break;
    }
    case 14: {   // the lane flyer's notes
        std::vector<FLYNote> notes[FLYGamePlatformMgr::kSets];
        FLYGamePlatformMgr::ParseNotes(bytes(text), text.size(), notes);
        break;
    }
    case 15: {   // the trampoline's tuning: every section through its reader
        Json::Value root;
        if (fptuning::parse(text.data(), text.size(), root)) {
            fptuning::applyTopLevel(root);
            (void)fptuning::isPlayable(root);
            for (eng::Node* node : std::vector<eng::Node*>{FPObstacleManager::create(), FPLaunchManager::create(),
                                                           FPPlayer::create()}) {
                if (auto* obstacles = dynamic_cast<FPObstacleManager*>(node)) obstacles->load(root);
                if (auto* pads = dynamic_cast<FPLaunchManager*>(node)) {
                    pads->load(root);
                    for (int level = 0; level < 4; ++level) (void)pads->popPos(level);
                }
                if (auto* player = dynamic_cast<FPPlayer*>(node)) player->load(root);
            }
        }
        break;
    }
    case 16: {   // the jumper's note file
        JPNoteFile notes;
        JPNoteReader::parse(bytes(text), text.size(), notes);
        JPCash cash;
        notes.applyTo(cash);
        for (int count = 0; count < 50; ++count) (void)cash.GetFeverGage(count);
        (void)notes.isPlayable();
        break;
    }
    case 18: {   // the picture quiz's file: its own check, then the layer's reading of it
        PPGameLayer::isUsableScript(bytes(text), text.size());
        fuzzsupport::openArchiveWith("picturezunk.json", text);
        if (PPGameLayer* quiz = PPGameLayer::create()) {
            quiz->retain();
            quiz->loadScript();
            sPPQuiz drawn;
            for (int f = 0; f < PPQuizMgr::kFeverIndexes; ++f) quiz->quizMgr().getQuiz(f, drawn, 2);
            quiz->release();
        }
        break;
    }
    case 19: {   // the link game's file: its own check, then the layer's reading of it
        LPGameLayer::isUsableScript(bytes(text), text.size());
        fuzzsupport::openArchiveWith("linkzunk.json", text);
        if (LPGameLayer* links = LPGameLayer::create()) {
            links->retain();
            links->loadScript();
            links->release();
        }
        break;
    }
    case 20: {   // the river-crossing patterns, then a draw of each level
        CRPatternMaker patterns;
        if (patterns.loadFromBytes(bytes(text), text.size()))
            for (int k = 0; k < CRPatternMaker::kLevels; ++k) (void)patterns.GetPattern(k);
        break;
    }
    case 21: {   // the ladder patterns, then every request the board makes of them
        LDPatternMaker patterns;
        if (patterns.loadFromBytes(bytes(text), text.size()))
            for (int fever = 0; fever < LDPatternMaker::kFevers; ++fever)
                for (int level = 0; level < LDPatternMaker::kLevels; ++level) {
                    const LDPattern* p = patterns.GetRandomPattern(fever, level);
                    if (!p || p->m_pattern.empty()) __builtin_trap();
                }
        break;
    }
    case 22: {   // the second chain shooter's file: its own check, then the layer's reading of it and a draw per level
        ZM2GameLayer::isUsableScript(bytes(text), text.size());
        fuzzsupport::openArchiveWith("zumazunk2.json", text);
        if (ZM2GameLayer* chain = ZM2GameLayer::create()) {
            chain->retain();
            for (int index = 0; index < 4; ++index) {
                ZM2GameLayer::MapIndex = index;
                chain->loadScript();
                for (float d = -100; d < 3000; d += 250) (void)chain->map().getPositionFromDistance(d);
            }
            for (int level = -1; level < 5; ++level) (void)chain->patterns().GetPattern(level);
            chain->release();
        }
        break;
    }
    case 23: {   // the colour-toggle boards, then draws of every level: a drawn board fits the board
        TFOPatternLoadLayer patterns;
        patterns.loadFromBytes(bytes(text), text.size());
        for (int round = 0; round < 2; ++round)
            for (int level = 0; level < TFOPatternLoadLayer::kLevels; ++level) {
                const turn_pattern p = patterns.getPattern(level);
                if (!p.empty() && (p.rows != p.columns || p.rows < 2 || p.rows > 5 || p.cells.size() != p.rows * p.columns))
                    __builtin_trap();
            }
        break;
    }
    case 24: {   // the card-sliding boards, then draws of every list: a drawn board fits the board
        COPPatternLoadLayer patterns;
        patterns.loadFromBytes(bytes(text), text.size());
        for (int round = 0; round < 3; ++round)
            for (int list = -1; list <= COPPatternLoadLayer::kLists; ++list) {
                const cop_turn_pattern p = patterns.getPattern(list);
                if (p.empty()) continue;
                if (p.rows != p.columns || p.rows < 2 || p.rows > 5 || p.cells.size() != p.rows * p.columns)
                    __builtin_trap();
                for (int v : p.cells)
                    if (v != COPPatternLoadLayer::kBlack && (v < 0 || v >= static_cast<int>(std::min<size_t>(p.cells.size(), 5))))
                        __builtin_trap();
            }
        break;
    }
    case 27: {   // the basket rows, then a draw of each level and every kind a lane reads from it
        BKPatternMaker patterns;
        if (patterns.loadFromBytes(bytes(text), text.size()))
            for (int k = 0; k < BKPatternMaker::kLevels; ++k) {
                const BKPattern* p = patterns.GetPattern(k);
                if (!p) __builtin_trap();
                for (const auto& line : p->m_linePattern)
                    for (int kind : line)
                        if (kind < 0 || kind >= BKPatternMaker::kKinds) __builtin_trap();
            }
        break;
    }
    case 28: {   // the heading settings and waves: a file taken holds what play relies on
        HDPatternMaker patterns;
        if (patterns.loadFromBytes(bytes(text), text.size())) {
            if (patterns.GetUpPower().size() < 4 || !patterns.GetPattern(0) || !(patterns.GetSpecialSpeed() > 0))
                __builtin_trap();
            for (const HDPattern& p : patterns.list(3)) {
                if (p.m_balls.empty() || static_cast<int>(p.m_balls.size()) > patterns.GetMaxCnt()) __builtin_trap();
                for (const HDBallIndex& b : p.m_balls)
                    if (p.m_isCurve ? b.m_dest.y > 0 : !(b.m_way.y > 0)) __builtin_trap();
            }
        }
        break;
    }
    case 25: {   // the clay-shooting patterns, then every draw the launch queue makes of them
        TGPPatternLayer patterns;
        patterns.init();
        if (patterns.loadFromBytes(bytes(text), text.size()))
            for (int round = 0; round < 3; ++round)
                for (int state = 0; state < TGPPatternLayer::kStates; ++state) {
                    const pattern drawn = patterns.getPattern(state, round == 1);
                    if (drawn.size() < 2) __builtin_trap();
                    for (const target& t : drawn)
                        if (t.kind < 0 || t.kind > 2) __builtin_trap();
                }
        break;
    }
    case 26: {   // the dodgeball patterns, then the draws a round makes of them
        FGPatternLoadLayer patterns;
        patterns.init();
        if (patterns.loadFromBytes(bytes(text), text.size()))
            for (int round = 0; round < 3; ++round)
                for (int level = 0; level < FGPatternLoadLayer::kLevels; ++level) {
                    const FGPatternLoadLayer::turn_info drawn =
                        round == 1 ? patterns.getFireBallPattern(level) : patterns.getPattern(level);
                    if (drawn.obj.empty() || drawn.obj.size() != drawn.type.size()) __builtin_trap();
                    for (int n : drawn.obj)
                        if (n < 0 || static_cast<size_t>(n) >= patterns.dogPaths().size()) __builtin_trap();
                    const int miss = patterns.getMissIdx(level);
                    if (miss >= static_cast<int>(patterns.missPaths().size())) __builtin_trap();
                    if (miss >= 0 && patterns.getMissMoving(miss).speed.size() < patterns.getMissMoving(miss).movPos.size())
                        __builtin_trap();
                }
        break;
    }
    case 31: {   // the bubble pit's tuning, then rows of every level as the round asks for them
        PDConfig config;
        config.loadFromBytes(text.data(), text.size());
        (void)PDConfig::isPlayable(bytes(text), text.size());
        for (int level = 0; level < PDConfig::kLevels; ++level) {
            for (int i = 0; i < 8; ++i) {
                const sPDPatternGroup* row = config.get(level);
                if (config.getGroupCount(level) != 0 && !row) __builtin_trap();
            }
            if (!(config.getAddTime(level) > 0)) __builtin_trap();
        }
        break;
    }
    case 29: {   // the escape puzzles: every puzzle let through fits its board and its picks stay apart
        ESPatternMaker patterns;
        if (patterns.loadFromBytes(bytes(text), text.size()))
            for (int level = 0; level < ESPatternMaker::kLevels; ++level) {
                const int n = ESPatternMaker::boardSize(level);
                for (const ESPattern& p : patterns.list(level)) {
                    if (!ESPatternMaker::fitsBoard(p.m_indexList, n)) __builtin_trap();
                    (void)essolver::minimum(p.m_indexList, n);
                }
                if (!patterns.GetPattern(level)) __builtin_trap();
            }
        break;
    }
    case 30: {   // the balance table as the water tank reads its row: a row let through scores and fills its gauges
        cBalanceTable table;
        table.initFromData(bytes(text), text.size());
        const bool playable = sWAPTuning::isPlayable(bytes(text), text.size());
        if (const cBalanceTable::sBalanceData* row = table.getData(WAPTankLayer::kGameType)) {
            const sWAPTuning t = sWAPTuning::fromRow(*row);
            for (int level = 0; level < 4; ++level)
                if (t.feverCombo[level] < 1) __builtin_trap();
            if (playable && (t.scoreUnit <= 0 || t.feverMag[0] <= 0)) __builtin_trap();
        } else if (playable) {
            __builtin_trap();
        }
        break;
    }
    default: {
        cSzechwanNodeMaker boards;
        boards.LoadFromText(text.data(), text.size());
        break;
    }
    }
    eng::AutoreleasePool::getInstance()->clear();
    return 0;
}
