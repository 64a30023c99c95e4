// The board layer's round: set-up, states, the frame update with falling and refilling, the
// round clock's operations and teardown.
#include "Classes/games/match3/cM32Layer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/match3/cM32Scene.h"
#include "Classes/games/match3/cM3Create.h"
#include "Classes/games/match3/cM3Effect.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/actions/Actions.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cmath>

cM32Layer* g_M32Layer = nullptr;

namespace {
// The position is the index playSound takes, so the order is fixed by the callers: 0 at the ready
// sign, 1 at go, 14 ("V_BONUS") at the last bonus.
const char* const kSoundNames[cM32Layer::kSoundCount] = {
    "E_READY", "E_GO", "E_LAST_COUNT", "E_GAMEOVER", "E_MISS", "Match_01", "Match_02", "Match_03",
    "E_Match_Bomb_01", "E_Match_Bomb_02", "E_Match_Bomb_03", "E_Match_Bomb_05", "E_Match_Bomb_04",
    "E_Hint", "V_BONUS", "E_Select", "Match_FEVER_01", "Match_FEVER_02", "Match_FEVER_03",
    "E_Drop", "E_Drop-01", "E_Drop-02", "E_Move_01", "E_Move_02", "E_SHUFFLE",
};
const char* const kMusic = "BGM_Match";

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// Clearing the pointer makes a second call harmless: onExit releases the managers and the
// destructor goes over the same nodes again.
void releaseManager(sCCBINode& node) {
    if (node.animationManager) node.animationManager->release();
    node.animationManager = nullptr;
}

const char* const kBlockFiles[eM32_TYPE_COUNT] = {
    "game_ccb/puzzle2_cat_blue.ccbi",   "game_ccb/puzzle2_cat_green.ccbi", "game_ccb/puzzle2_cat_purple.ccbi",
    "game_ccb/puzzle2_cat_red.ccbi",    "game_ccb/puzzle2_cat_white.ccbi", "game_ccb/puzzle2_cat_yellow.ccbi",
    "game_ccb/puzzle2_cat_bomb.ccbi",   "game_ccb/puzzle2_cat_xbomb.ccbi", "game_ccb/puzzle2_cat_rainbow.ccbi",
    "game_ccb/puzzle2_cat_bomb.ccbi",   "game_ccb/puzzle2_cat_3bomb.ccbi",
};
// Indexed by block type, 76 in all. The first board's 42 blocks already count as made when the
// fill starts, so usually 34 remain: steps of 12, 12 and 10, three frames.
const int kPoolCounts[eM32_TYPE_COUNT] = {10, 10, 10, 10, 10, 10, 4, 4, 4, 2, 2};
// eM3_CMD_IDLE sits at position 8, the same number the rules record below gives as its idle
// command; an entry put in before it would shift that position.
const eM3_COMMAND kCommands[] = {
    eM3_CMD_NONE,       eM3_CMD_SQUARE, eM3_CMD_LINE,  eM3_CMD_CROSS, eM3_CMD_RAINBOW,
    eM3_CMD_BONUS_LOOK, eM3_CMD_LINEY,  eM3_CMD_3BOMB, eM3_CMD_IDLE,
};
} // namespace

// Filled by position, so the values must keep the order of the fields in sM3Rules; two
// neighbouring flags exchanged would still compile. The functions at the end let the shared layer
// code reach this game's global layer and make its own blocks, pool and panels without naming
// their classes.
const sM3Rules kM3Rules33 = {
    cM32Layer::kGameType,
    0,   // the round's end reports the game being played
    eM32_TYPE_COUNT,
    kBlockFiles,
    kPoolCounts,
    kCommands,
    static_cast<int>(sizeof kCommands / sizeof kCommands[0]),
    8,   // idle
    "game_tps/gm_ui.plist",
    "game_ccb/puzzle2_bg.ccbi",
    "game_ccb/puzzle2_cat_hint.ccbi",
    "game_ccb/puzzle2_eff_base.ccbi",
    "game_ccb/puzzle2_eff_rainbow.ccbi",
    "game_ccb/puzzle2_eff_match.ccbi",
    "game_ccb/puzzle2_eff_lineHbomb.ccbi",
    "game_ccb/puzzle2_eff_lineVbomb.ccbi",
    1,       // blocks above the hint nodes
    false,   // early set-up
    false,   // locks first
    0.04f,   // fall delay
    0,       // move-down step
    false,   // new delay while falling
    false,   // fever rainbows only
    0.5f,    // last bonus first wait
    0.02f,   // and the next
    true,    // lock the swapped pair
    false,   // a column bomb for two threes of a vertical swap
    false,   // a failed swap is no miss
    false,   // bonus unit 1000
    true,    // combo timer
    260, 626,
    false,   // no shields, no miss sign
    5000,    // hint points
    true,    // line bombs are hint bombs
    false,   // bought time goes on at the ready sign
    [] { return g_M32Layer; },
    [](cM32Layer* layer) { g_M32Layer = layer; },
    [] { return cM32Block::create(); },
    [] { return new cM32BlockPool(kM3Rules33); },
    [] { return cM32UILayer::create(); },
    [] { return cM32Layer::create(); },
};

cM32Layer* cM32Layer::create() { return m3Create<cM32Layer>(); }

// The layer keeps a reference to the rules, so the record has to outlive it. The pointer arrays
// have no initialisers in the class, and the "make it unless it is there" tests in createBlockAll
// and cellEffect rely on the nulls written here.
cM32Layer::cM32Layer(const sM3Rules& rules) : m_rules(rules), mPool(rules.makePool()) {
    std::fill(std::begin(mBoard), std::end(mBoard), nullptr);
    std::fill(std::begin(mShadowBoard), std::end(mShadowBoard), nullptr);
    std::fill(std::begin(mHintEffects), std::end(mHintEffects), nullptr);
    std::fill(std::begin(mCellEffects), std::end(mCellEffects), nullptr);
    std::fill(std::begin(mRainbowEffects), std::end(mRainbowEffects), nullptr);
    std::fill(std::begin(mLineXEffects), std::end(mLineXEffects), nullptr);
    std::fill(std::begin(mLineYEffects), std::end(mLineYEffects), nullptr);
    std::fill(std::begin(mScoreEffects), std::end(mScoreEffects), nullptr);
}

cM32Layer::~cM32Layer() {
    for (sCCBINode* node : {&mBgNode, &mBonusNode, &mShuffleNode}) releaseManager(*node);
    // Live blocks go back to the pool first, because releasePool reaches only the blocks that are
    // in its lists.
    destroyBlockAll();
    mPool->releasePool();
    auto* audio = eng::SimpleAudioEngine::getInstance();
    for (const char* name : kSoundNames) audio->unloadEffect(cFileUtil::getSoundFilePath(name).c_str());
    // Only while it is this round's: a newer round may already have taken the global.
    if (m_rules.layer() == this) m_rules.setLayer(nullptr);
}

bool cM32Layer::init() {
    if (!cRoundLayer::init()) return false;
    // Published once the layer is whole (a variant's layer too), before anything reaches it.
    m_rules.setLayer(this);
    if (m_rules.earlySetUp) prepareRound();
    return true;
}

const char* cM32Layer::getSoundName(int index) {
    return index >= 0 && index < kSoundCount ? kSoundNames[index] : nullptr;
}

void cM32Layer::CreateSounds() {
    auto* audio = eng::SimpleAudioEngine::getInstance();
    audio->preloadBackgroundMusic(cFileUtil::getSoundFilePath(kMusic).c_str());
    for (const char* name : kSoundNames) audio->preloadEffect(cFileUtil::getSoundFilePath(name).c_str());
}

void cM32Layer::playSound(int index) {
    const char* name = getSoundName(index);
    if (!name || !g_Setting.IsEffect()) return;
    // The sound table is normally looked up some frames after the entry, so a sound wanted earlier
    // has to ask for it here.
    EnsureSounds();
    eng::SimpleAudioEngine::getInstance()->playEffect(cFileUtil::getSoundFilePath(name).c_str());
}

// --- entering and leaving ---

void cM32Layer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 128, true);
}

// Volumes and signs: early in the entry step, or in the set-up step under rules that ask for it.
// The pool is left to fillPool under both, the sound look-ups to CreateSounds.
void cM32Layer::prepareRound() {
    // Has to be read before createBlockAll runs, which turns a positive count into one rainbow on
    // the first board and then sets it to 0, so a later ResetStage gives no second one.
    mStartRainbowCount = g_Account.getItemEffect(24);

    auto* audio = eng::SimpleAudioEngine::getInstance();
    audio->setBackgroundMusicVolume(0.5f);
    audio->setEffectsVolume(1.0f);

    setTouchEnabled(true);
    if (m_rules.sheet) addOptSpriteFramesWithFile(m_rules.sheet);
    const eng::Point centre(winSize().width / 2, winSize().height / 2);
    for (eng::Sprite** sign : {&mGoSprite, &mReadySprite}) {
        if (*sign) continue;
        *sign = eng::Sprite::createWithSpriteFrameName(sign == &mGoSprite ? "go.png" : "ready.png");
        // Without its frame the sign becomes an empty sprite, whose actions still run and still
        // lead to the next state.
        if (!*sign) *sign = eng::Sprite::create();
        if (!*sign) continue;
        (*sign)->setPosition(centre);
        (*sign)->setVisible(false);
        addChild(*sign, 7);
    }
}

// The pool beyond the first board's blocks and then the cells' kill effects, a few a frame behind
// the ready screen: the entry makes only what the board shows (an empty list makes a block at the
// request, a kill makes its cell's effect).
void cM32Layer::fillPool(float) {
    // Returns only while the pool is short of its counts; the frame that completes them goes
    // straight on to the effects below.
    if (mPool->fillStep(kPoolFillStep)) return;
    int made = 0;
    for (int cell = 0; cell < kCells && made < kCellEffectFillStep; ++cell)
        if (!mCellEffects[cell] && cellEffect(cell)) ++made;
    // The hidden effects get what is left of the frame's allowance: with 2 cell effects made, up
    // to 4 more are built. A frame that makes fewer than 6 in total has found nothing more to do
    // and ends the schedule.
    if (made < kCellEffectFillStep) made += loadEffects(kCellEffectFillStep - made);
    if (made < kCellEffectFillStep) unschedule(schedule_selector(cM32Layer::fillPool));
}

cM3Effect* cM32Layer::makeEffect(const char* file, int z) {
    cM3Effect* effect = cM3Effect::create();
    if (!effect) return effect;
    effect->SetFile(file);
    addChild(effect, z);
    return effect;
}

int cM32Layer::loadEffects(int count) {
    int made = 0;
    // The counter is shared by all the calls below, so the limit holds across the lists. With a
    // count of 6 and nothing built yet, one call builds six of the seven hint effects, the next
    // builds the seventh and five rainbow effects.
    auto load = [&made, count](cM3Effect* const* effects, int n) {
        for (int i = 0; i < n && made < count; ++i)
            if (effects[i] && effects[i]->Load()) ++made;
    };
    load(mHintEffects, 7);
    load(mRainbowEffects, 20);
    load(mLineXEffects, 5);
    load(mLineYEffects, 5);
    for (const sMatchGroup& group : mMatchGroups) load(group.effects, 3);
    return made;
}

cM3Effect* cM32Layer::cellEffect(int cell) {
    if (!IsValidIndex(cell)) return nullptr;
    // Returns the effect if it exists, or null if it could not be made; only an effect made by
    // this very call goes on to be loaded, placed and ordered.
    if (mCellEffects[cell] || !(mCellEffects[cell] = makeEffect(m_rules.cellEffect, 3))) return mCellEffects[cell];
    mCellEffects[cell]->Load();
    mCellEffects[cell]->setPosition(mCellPos[cell]);
    // The match effects share the cells' z and stay drawn over them, as when the entry made both.
    for (sMatchGroup& group : mMatchGroups)
        for (cM3Effect* e : group.effects)
            if (e) reorderChild(e, 3);
    return mCellEffects[cell];
}

void cM32Layer::onEnter() {
    cRoundLayer::onEnter();
    registerWithTouchDispatcher();
    if (!m_rules.earlySetUp) prepareRound();
    if (!mBgNode.node) {
        mBgNode.node = g_CCBIDataManager.loadbyCache(m_rules.background, this, &mBgNode.animationManager);
        if (mBgNode.node) addChild(mBgNode.node);
    }
    if (!mPlayer && (mPlayer = cM3Player::create())) {
        mPlayer->SetAni(0);
        mPlayer->setAnchorPoint(eng::Point(0.5f, 0));
        mPlayer->setScale(0.7f);
        mPlayer->setPosition(eng::Point(winSize().width / 2, 56));
        addChild(mPlayer, 6);
    }
    // Comes after prepareRound, whose rainbow count the new board uses, and after the player
    // exists, since ResetStage hides it. It also comes before fillPool is scheduled, so that the
    // board's own blocks count towards the pool's totals.
    ResetStage();
    scheduleSoundsLater();
    schedule(schedule_selector(cM32Layer::fillPool));
    // The reshuffle and last-bonus banners stay hidden until play needs them, so they are built
    // one a frame behind the ready screen; a banner wanted before then is built at that moment.
    cPoolFill::start(this, [this] {
        // The first run builds the reshuffle banner and answers true, the next builds the
        // last-bonus banner and answers false. buildBanner leaves alone a banner that play has
        // already asked for.
        const bool shuffleFirst = !mShuffleNode.node;
        buildBanner(shuffleFirst ? mShuffleNode : mBonusNode);
        return shuffleFirst;
    }, 1);
}

void cM32Layer::buildBanner(sCCBINode& banner) {
    if (banner.node) return;
    // The file is chosen by the address of the argument, so callers must pass one of the two
    // members themselves, not a copy.
    const char* file = &banner == &mShuffleNode ? "game_ccb/puzzle_shuffle.ccbi" : "game_ccb/puzzle_bonus.ccbi";
    banner.node = g_CCBIDataManager.loadbyCache(file, this, &banner.animationManager);
    if (!banner.node) return;
    addChild(banner.node, 7);
    banner.node->setVisible(false);
}

void cM32Layer::onExit() {
    cRoundLayer::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    for (sCCBINode* node : {&mBgNode, &mBonusNode, &mShuffleNode}) releaseManager(*node);
    destroyBlockAll();
}

void cM32Layer::destroyBlockAll() {
    for (cM32Block* block : mBlocks) {
        // Leaving the parent drops only the parent's reference; the one mBlocks holds keeps the
        // block alive until it passes to the pool on the next line.
        block->removeFromParentAndCleanup(true);
        mPool->pushBlockPool(block);
    }
    mBlocks.clear();
    mDeadSet.clear();
    // Slots hold plain pointers without a reference, so they are emptied together with the list;
    // otherwise they would point at blocks the pool may hand out again.
    std::fill(std::begin(mBoard), std::end(mBoard), nullptr);
}

// --- the stage ---

void cM32Layer::loadScript() {
    if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(m_rules.gameType)) {
        row->Copy(mBalance);
    } else {
        // Values of an earlier round are wiped rather than kept, so a missing row gives a score
        // unit of 0 as well.
        mBalance = cBalanceTable::sBalanceData();
        eng::log("%s: no balance row for game %d; every tuning value is 0", getClassName(), m_rules.gameType);
    }
}

void cM32Layer::ResetStage() {
    loadScript();
    mLastCountBeats = 0;
    mLastCountTimer = 0;
    mMatchSoundCount = 0;
    mScoreRing = 0;
    mContinued = false;
    mFeverBombCount = 0;
    mComboTimer = -1;
    mScore = 0;
    mHintTimer = 0;
    initGameTimer(60, static_cast<float>(g_Account.getExtendTime()));
    mFeverGauge = 0;
    setFeverState(0, true);
    // Taken from the balance row, so loadScript has to run before it.
    mPerHit = mBalance.score_unit;
    mLastBonusStep = 0;
    // Below zero means no reshuffle is under way; Update and isTouchable both test for that.
    mShuffleCount = -1;
    mMatchRing = 0;
    if (mPlayer) mPlayer->setVisible(false);
    createBlockAll();
    // The frame update stays off until the eM3_START state schedules it again, so neither the
    // clock nor the blocks move during the ready and go signs.
    unschedule(schedule_selector(cM32Layer::onFrame));
    if (g_GameUILayer) g_GameUILayer->resetStage();
    scheduleOnce(schedule_selector(cM32Layer::readyforgameLater), 0);
}

void cM32Layer::createBlockAll() {
    destroyBlockAll();
    mNextBlockId = 0;
    // The centre of cell 0 across: the board is 6 * 80 = 480 wide and 40 is half a cell. Upwards
    // it starts 280, half of 7 * 80, below the middle, plus 5. In a 640 by 960 window the origin
    // is (120, 205), and cell 8 (column 2, row 1) lies at (280, 285).
    mOrigin = eng::Point((winSize().width - 480) / 2 + 40, winSize().height / 2 - 280 + 5);
    for (int i = 0; i < kCells; ++i)
        mCellPos[i] = eng::Point(getColumn(i) * 80 + mOrigin.x, getRow(i) * 80 + mOrigin.y);

    // -1 matches no cell, so without a start rainbow every cell draws a colour.
    int rainbowCell = -1;
    if (mStartRainbowCount > 0) {
        rainbowCell = RandomIntRange(0, kCells - 1);
        mStartRainbowCount = 0;
    }
    for (cM3Effect*& hint : mHintEffects) {
        if (!hint) hint = makeEffect(m_rules.hint, 0);
        if (hint) hint->SetVisible(false);
    }
    for (int cell = 0; cell < kCells; ++cell) {
        int type = eM32_BOMB_RAINBOW;
        if (cell != rainbowCell) {
            // A colour that would complete a run with the blocks already placed is drawn again.
            do {
                // Cells are filled from the bottom row up and from left to right, so only the
                // blocks to the left and below can complete a run. They rule out at most two of
                // the six colours, and the loop always has others to find.
                type = RandomIntRange(0, 5);
                setBlock(cell, nullptr);
            } while (getLinkedCountHorizon(cell, type, nullptr, mBoard) >= 3 ||
                     getLinkedCountVertical(cell, type, nullptr, mBoard) >= 3);
        }
        if (cM32Block* block = createBlock(type, cell, cell)) {
            addChild(block, m_rules.blockZ);
            setBlock(cell, block);
        }
    }
    // Effects are made once and kept when the stage is reset; the loops further down hide them
    // because one from an earlier round may still be showing.
    for (cM3Effect*& e : mRainbowEffects) if (!e) e = makeEffect(m_rules.rainbowEffect, 5);
    for (cM3Effect*& e : mLineXEffects) if (!e) e = makeEffect(m_rules.rowBlastEffect, 4);
    for (cM3Effect*& e : mLineYEffects) if (!e) e = makeEffect(m_rules.columnBlastEffect, 4);
    for (sMatchGroup& group : mMatchGroups) {
        for (cM3Effect*& e : group.effects) if (!e) e = makeEffect(m_rules.matchEffect, 3);
        // Block ids start at 1, so -1 stands for a group that follows no block.
        group.targetId = -1;
        group.progress = 0;
        group.next = 0;
    }
    mLineXRing = mLineYRing = 0;
    for (cM3EffectScore*& e : mScoreEffects) {
        if (e || !(e = cM3EffectScore::create())) continue;
        e->Initccb(nullptr);
        addChild(e, 5);
    }
    for (cM3Effect* e : mRainbowEffects) if (e) e->SetVisible(false);
    for (cM3Effect* e : mLineXEffects) if (e) e->SetVisible(false);
    for (cM3Effect* e : mLineYEffects) if (e) e->SetVisible(false);
    for (sMatchGroup& group : mMatchGroups)
        for (cM3Effect* e : group.effects) if (e) e->SetVisible(false);
    for (cM3EffectScore* e : mScoreEffects) if (e) e->setVisible(false);
}

void cM32Layer::setBoardTypes(const std::vector<int>& types) {
    destroyBlockAll();
    // Cells beyond the end of the list stay empty and surplus types are ignored. Nothing here
    // looks for runs, so the given board may already contain lines.
    for (int cell = 0; cell < kCells && cell < static_cast<int>(types.size()); ++cell) {
        if (types[cell] < 0) continue;
        if (cM32Block* block = createBlock(types[cell], cell, cell)) {
            addChild(block, m_rules.blockZ);
            setBlock(cell, block);
        }
    }
}

// --- board access ---

void cM32Layer::setBlock(int i, cM32Block* block) {
    // Blocks waiting above the board have indices from 42 up and own no slot, so such a call does
    // nothing.
    if (!IsValidIndex(i)) return;
    mBoard[i] = block;
    // Keeps the slot and the block's own index in step. The slot the block came from is not
    // cleared here; that is up to the caller.
    if (block) block->SetIndex(i);
}

cM32Block* cM32Layer::getBlockById(int id) const {
    for (cM32Block* block : mBlocks)
        if (block->GetId() == id) return block;
    return nullptr;
}

eng::Point cM32Layer::getBlockPos(int index) const {
    if (IsValidIndex(index)) return mCellPos[index];
    // Indices from 42 up lie above the top row, where refill blocks start: 44 is column 2, row 7,
    // which is 560 above the origin.
    return eng::Point(std::trunc(getColumn(index) * 80 + mOrigin.x), std::trunc(getRow(index) * 80 + mOrigin.y));
}

// Takes a block from the pool and enters it in mBlocks, which now owns the reference. The caller
// still has to add it as a child and, for a cell on the board, put it in its slot with setBlock.
cM32Block* cM32Layer::createBlock(int type, int positionIndex, int index) {
    cM32Block* block = mPool->popBlockPool(type);
    if (!block) return nullptr;
    block->setPosition(getBlockPos(positionIndex));
    // A reused block gets a fresh id, so an id remembered from its earlier use on the same board
    // no longer finds it.
    block->Reset(index, ++mNextBlockId);
    mBlocks.push_back(block);
    return block;
}

// --- start of play ---

void cM32Layer::onStartReady() {
    initGameTimer(60, static_cast<float>(g_Account.getExtendTime()));
    const int startZunk = g_Account.getStartZunk();
    // A start level of 3 gives 200. Level 1 gives 0, yet the flag on the next line is still set
    // for it.
    mStartZunkBonus = startZunk > 0 ? (startZunk - 1) * 100 : 0;
    mZunkBonusFlag = startZunk > 0;
    mShieldCount = g_Account.getShieldCount();
    // While the tutorial is open, closing it is what calls ready; returning here keeps the
    // one-second timer from calling it a second time.
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true)) {
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&cM32Layer::ready));
        return;
    }
    scheduleOnce(schedule_selector(cM32Layer::readyLater), 1.0f);
}

void cM32Layer::readyLater(float) { ready(); }

void cM32Layer::ready() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    setGameState(eM3_READY);
}

void cM32Layer::showSign(eng::Sprite* sprite, int next) {
    // With no sign to show, the round moves on to the next state at once instead of stalling.
    if (!sprite) {
        onSignDone(next);
        return;
    }
    // Stops a sequence still running on this sign, whose callback would otherwise change the state
    // a second time. Opacity and scale are then restored, since a finished run leaves them at 0
    // and 1.4.
    sprite->stopAllActions();
    sprite->setVisible(true);
    sprite->setOpacity(255);
    sprite->setScale(1.0f);
    // The spawn lasts as long as its longer part, so the next state follows 0.7 seconds after the
    // sign appears.
    sprite->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeOut::create(0.7f), eng::ScaleTo::create(0.5f, 1.4f), nullptr),
        eng::CallFunc::create([this, next] { onSignDone(next); }), nullptr));
}

void cM32Layer::onSignDone(int next) { setGameState(next); }

// Ready and go each show a sign whose end calls this again with the next state. eM3_START is only
// passed through: it starts the frame update and leaves the state at eM3_PLAYING.
void cM32Layer::setGameState(int state) {
    switch (state) {
    case eM3_READY:
        mGameState = eM3_READY;
        playSound(0);
        showSign(mReadySprite, eM3_GO);
        break;
    case eM3_GO:
        mGameState = eM3_GO;
        playSound(1);
        showSign(mGoSprite, eM3_START);
        break;
    case eM3_START: {
        if (mReadySprite) mReadySprite->setVisible(false);
        if (mGoSprite) mGoSprite->setVisible(false);
        mGameState = eM3_PLAYING;
        // The opening board is drawn without lines but may also offer no move, so it is checked
        // before the first frame.
        if (checkShuffle()) shuffleBegin();
        schedule(schedule_selector(cM32Layer::onFrame));
        // A round continued with bought time was put at fever level 3 by onGameExtended; this
        // starts the time check for that fever.
        if (mContinued) BeginFeverCheckTime(5);
        setTouchEnabled(true);
        if (g_Setting.IsBgm()) {
            EnsureSounds();
            eng::SimpleAudioEngine::getInstance()->playBackgroundMusic(cFileUtil::getSoundFilePath(kMusic).c_str(), true);
        }
        break;
    }
    case eM3_PLAYING:
        mGameState = eM3_PLAYING;
        break;
    case eM3_OVER:
        mGameState = eM3_OVER;
        setTouchEnabled(false);
        if (g_GameUILayer)
            g_GameUILayer->gameOver(m_rules.resultType ? m_rules.resultType : cMainmenuLayer::getGameType(), mScore);
        break;
    default:
        break;
    }
}

bool cM32Layer::isTouchable() const {
    return mShuffleCount < 0 && !IsLastBonus() && !IsGameOver() && mGameState == eM3_PLAYING;
}

// --- the frame ---

void cM32Layer::Update(float dt) {
    // During a reshuffle no match is looked for and no column is advanced, while the falling and
    // refilling steps further down still run.
    if (mShuffleCount < 0) {
        if (m_rules.locksFirst)
            for (cM32Block* block : mBlocks) block->updateTouchLock(dt);
        int found = 0;
        for (int column = 0; column < kColumns; ++column) {
            // A column with a locked live block is left alone for this frame, so a swap under way
            // is neither moved on nor matched halfway.
            if (IsSwaping(column)) continue;
            // updateY does the moving as well as the asking, so it has to run before the game-over
            // test. Cells are checked for lines only once the whole column has come to rest.
            if (!updateY(dt, column) || IsGameOver()) continue;
            for (int cell = column; cell < kCells; cell += kColumns)
                if (checkMoveResult(cell, true) > 0) ++found;
        }
        if (found > 0) playSoundMatch(found);
        updateMatchEffects();
        if (!m_rules.locksFirst)
            for (cM32Block* block : mBlocks) block->updateTouchLock(dt);
    }
    for (int column = 0; column < kColumns; ++column) {
        // The old blocks drop first; fillBlank then counts the free cells of the whole column and
        // sends in as many new ones.
        moveDown(column, m_rules.fallDelay);
        fillBlank(column, m_rules.fallDelay);
    }
    removeByDeadlist();
    if (IsGameOver()) return;

    // Only a board at rest is judged. It is reshuffled when stuck, otherwise it shows the hint
    // after 2 seconds of rest; any movement takes the other branch and starts that wait again.
    if (!isMoveY() && mShuffleCount < 0) {
        if (!IsLastBonus()) {
            if (checkShuffle()) {
                shuffleBegin();
            } else if (!IsHintVisible()) {
                mHintTimer += dt;
                if (mHintTimer >= 2.0f) {
                    showHint();
                    mHintTimer = 0;
                }
            }
        } else if (!isWillDead()) {
            // In the last bonus the wait runs only when no block is about to die, so one blast
            // finishes before the next begins. When killbyGameOver answers false, the round ends.
            mLastBonusTimer -= dt;
            if (mLastBonusTimer < 0) {
                if (mLastBonusStep == 1)
                    for (cM32Block* block : mBlocks) block->CmdEvent(m_rules.idleCommand);
                if (!killbyGameOver()) GameOver();
            }
        }
    } else {
        mHintTimer = 0;
        hideHint();
    }
    // Asked again because the last bonus just above may have ended the round in this same frame.
    if (IsGameOver()) return;
    if (!IsLastBonus()) {
        mGaugeDecayTimer -= dt;
        if (mGaugeDecayTimer <= 0) decCombo();
    }
    if (mGameState == eM3_PLAYING) {
        updateTime(dt);
        if (m_rules.comboTimer && mComboTimer > 0) {
            mComboTimer -= dt;
            if (mComboTimer <= 0) {
                // -1 marks the timer as off, so the combo is reset once and not on each later
                // frame.
                mComboTimer = -1;
                resetCombo();
            }
        }
    }
}

// --- columns ---

bool cM32Layer::updateY(float dt, int column) {
    bool still = true;
    // Goes through all blocks even after finding one that moves, because UpdateY is also what
    // advances each of them.
    for (cM32Block* block : mBlocks)
        if (block->getColumn() == column && block->UpdateY(dt) != 0) still = false;
    return still;
}

bool cM32Layer::IsSwaping(int column) const {
    for (cM32Block* block : mBlocks)
        if (block->getColumn() == column && block->GetIndex() >= column && !block->IsWillDead() && block->IsTouchLock())
            return true;
    return false;
}

bool cM32Layer::isMoveY() const {
    for (cM32Block* block : mBlocks)
        if (!block->IsWillDead() && block->IsMoving()) return true;
    return false;
}

bool cM32Layer::isWillDead() const {
    for (cM32Block* block : mBlocks)
        if (block->IsWillDead()) return true;
    return false;
}

// Counts the empty or dead cells below a cell: for cell 20 these are 14, 8 and 2. Given column +
// 42, one row above the top, it covers the whole column, which is how fillBlank learns the number
// of blocks to add.
int cM32Layer::getDeadBlockByUnder(int cell) const {
    int n = 0;
    for (int below = cell - kColumns; below >= 0; below -= kColumns) {
        const cM32Block* block = getBlock(below);
        if (!block || block->IsDead()) ++n;
    }
    return n;
}

void cM32Layer::moveDown(int column, float delay) {
    for (int cell = column; cell < kCells; cell += kColumns) {
        cM32Block* block = mBoard[cell];
        if (!block) continue;
        const int holes = getDeadBlockByUnder(cell);
        if (holes <= 0) continue;
        block->MoveDown(holes, delay);
        // Only blocks that actually fall add to the delay; under rules with a step of 0 they all
        // start together.
        delay += m_rules.moveDownStep;
    }
}

void cM32Layer::fillBlank(int column, float delay) {
    const int n = getDeadBlockByUnder(column + kCells);
    if (n <= 0) return;
    // p is the place of the fever bomb among the new blocks, -1 for none. Each refilled column
    // uses up at most one credit, however many blocks it gets.
    int p = -1;
    if (mFeverBombCredits > 0) {
        p = n < 2 ? 0 : RandomIntRange(0, n - 1);
        mFeverBombCredits = std::max(0, mFeverBombCredits - 1);
    }
    createBlocks(column, n, p, delay);
}

void cM32Layer::createBlocks(int column, int n, int p, float delay) {
    for (int i = 0; i < n; ++i) {
        int type = RandomIntRange(0, 5);
        // Fever bombs alternate, starting with a rainbow and then a 3-bomb. Under the rainbow-only
        // rule the counter is not even advanced.
        if (i == p)
            type = m_rules.feverRainbowsOnly || mFeverBombCount++ % 2 == 0 ? eM32_BOMB_RAINBOW : eM32_BOMB_3;
        // New blocks are stacked above the board and all fall n rows. For column 2 and n = 3 they
        // start at 44, 50 and 56 and land in 26, 32 and 38, the top three cells.
        const int cell = column + kCells + kColumns * i;
        cM32Block* block = createBlock(type, cell, cell);
        if (!block) continue;
        addChild(block, m_rules.blockZ);
        block->MoveDown(n, delay);
        delay += 0.01f;
    }
}

void cM32Layer::removeByDeadlist() {
    for (auto it = mBlocks.begin(); it != mBlocks.end();) {
        cM32Block* block = *it;
        if (!block->IsDead()) {
            ++it;
            continue;
        }
        // Leaves the list before its reference goes to the pool, which may hand the same block out
        // at the next refill. A slot is cleared only while it still points at this block, so a
        // successor that already took the cell stays.
        it = mBlocks.erase(it);
        // A dead block still in a slot (no cat fell on it yet) leaves the slot empty.
        if (getBlock(block->GetIndex()) == block) mBoard[block->GetIndex()] = nullptr;
        block->removeFromParentAndCleanup(true);
        mPool->pushBlockPool(block);
    }
}

// --- the clock ---

void cM32Layer::updateTime(float dt) { cGameTimer::updateTime(dt); }

void cM32Layer::onLastCount(float dt) {
    cGameTimer::onLastCount(dt);
    mLastCountTimer -= dt;
    if (getGameTime() > 0 && mLastCountTimer <= 0) {
        ++mLastCountBeats;
        // The beats quicken: the waits are 0.85, 0.7, 0.55 and 0.4 seconds, then 0.3 from the
        // fifth on. ResetStage leaves the timer at 0, so the first beat comes at once.
        mLastCountTimer = std::max(0.3f, 1.0f - 0.15f * mLastCountBeats);
        mBgNode.SetAni("Default Timeline_end", false);
    }
}

void cM32Layer::onTimeUp(float) {
    // The last bonus runs while the state is still eM3_PLAYING and the clock is still updated, so
    // a further time-up must not start it again.
    if (IsLastBonus() || IsGameOver()) return;
    if (!isBomb()) {
        GameOver();
        return;
    }
    for (cM32Block* block : mBlocks) block->CmdEvent(5);
    if (mPlayer) mPlayer->setVisible(true);
    // The fill behind the ready screen normally has the banner built by now; if not, it is built
    // here.
    buildBanner(mBonusNode);
    if (mBonusNode.node) {
        mBonusNode.node->setVisible(true);
        mBonusNode.SetAni("Default Timeline", false);
    }
    playSound(14);
    // Sets off the first step of the last bonus; Update carries on with the rest.
    killbyGameOver();
}

void cM32Layer::onShowTimePopup() {
    if (mPlayer) mPlayer->setVisible(false);
}

void cM32Layer::onGameExtended() {
    // Stops the frame update too; the eM3_START state schedules it again after the signs. The
    // board and the score are kept, since ResetStage is not called.
    unscheduleAllSelectors();
    mContinued = true;
    setFeverState(3, false);
    // Leaves the last bonus, so that touches and the next time-up are accepted again.
    mLastBonusStep = 0;
    // Going through ready also tells the game panel that play starts; the other way only shows the
    // signs again.
    if (m_rules.extendThroughReady) ready();
    else setGameState(eM3_READY);
}

void cM32Layer::GameOver() {
    if (mPlayer) mPlayer->setVisible(false);
    eng::log("%s: the round ends with score %u", getClassName(), mScore);
    setGameState(eM3_OVER);
}
