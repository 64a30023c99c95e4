/*
 * Drives a round through two state machines held on one layer. setGameState leads from the ready
 * and go cues into play, where Update runs each frame, while SetNextPhrase turns a phrase through
 * show, answer and change. Touches enter at CheckTouch, which pays hits through addCombo and
 * leaves a phrase through checkClearPhrase or resetCombo, both of which come back to
 * SetNextPhrase. The stage has to be built before ResetStage, which resets every box without a
 * null check and prepares the first sequence; that sequence waits in its show state until Update
 * is scheduled.
 */
#include "games/memory/cSEQLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cRoundCue.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/memory/cSEQCat.h"
#include "games/memory/cSEQSlot.h"
#include "games/memory/cSeqEffect.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

// --- sections: tables, construction, stage, states, phrases, frame, touches, score and fever ---

cSEQLayer* g_SeqLayer = nullptr;

namespace {

enum eEffect {
    kEffReady = 0,
    kEffGo = 1,
    kEffMiss = 4,
    kEffHit0 = 5,        // 5..12: hits at fever level 0, in turn
    kEffHitFever = 13,   // 13..15: a hit at fever level 1..3
    kEffStep = 16,       // 16..23: a show step of real notes, by its number
    kEffStepLast = 23,
    kEffClear = 24,
    kEffFake = 25,
    kEffHint = 26,
};

constexpr int kEffectCount = 27;
// An entry's place is its index in eEffect. Places 2 and 3 have no name there but must stay
// filled, or all later sounds would move to a wrong index.
const char* const kSounds[kEffectCount] = {
    "E_READY", "E_GO",    "E_LAST_COUNT", "E_GAMEOVER", "E_MISS",  "Pang-01", "Pang-02", "Pang-03", "Pang-04",
    "Pang-05", "Pang-06", "Pang-07",      "Pang-08",    "Pang-fever", "Pang-fever_02", "Pang-fever_03",
    "Pang_11", "Pang_12", "Pang_13",      "Pang_14",    "Pang_15", "Pang_16", "Pang_17", "Pang_18",
    "E_FRIEND_02_03", "bad", "V_guidecat"};
const char* const kMusic = "BGM_Memory";

const eng::Point kComboPoint(409, 626);
const eng::Point kCatPoint(117, 516);
constexpr int kBonusLabelTag = 1000;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
eng::Point centre() {
    const eng::Size w = winSize();
    return eng::Point(w.width / 2, w.height / 2);
}

} // namespace

// The array is indexed at run time, which needs an object with an address; before C++17 the
// in-class declaration alone does not provide one.
constexpr float cSEQLayer::m_NoteShowTime[4];

const char* cSEQLayer::soundName(int index) { return (index >= 0 && index < kEffectCount) ? kSounds[index] : ""; }

// Integer division counts the rows from the last one, so box 0 has the largest y. Box 5 gets x =
// 64 + 117 * 1 = 181 and y = 120 + 108 * (10 / 4) = 336.
eng::Point cSEQLayer::boxPosition(int i) {
    return eng::Point(static_cast<float>(64 + 117 * (i % 4)), static_cast<float>(120 + 108 * ((15 - i) / 4)));
}

// --- construction ---

cSEQLayer* cSEQLayer::create() {
    auto* layer = new cSEQLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

cSEQLayer::cSEQLayer() { g_SeqLayer = this; }

cSEQLayer::~cSEQLayer() {
    // A following round's layer may have been constructed already; its pointer must survive this
    // destructor.
    if (g_SeqLayer == this) g_SeqLayer = nullptr;
    cSound::unloadEffect();
    m_bg.ReleaseManager();
    m_turnClear.ReleaseManager();
    m_bonusScore.ReleaseManager();
    m_touchEffect.ReleaseManager();
}

cGameUILayer* cSEQLayer::hud() { return g_GameUILayer; }

// --- the stage ---

void cSEQLayer::onEnter() {
    eng::Layer::onEnter();
    // The layer can enter the stage more than once; a second pass would add a second set of boxes.
    if (m_built) return;
    m_built = true;
    buildStage();
    ResetStage();
}

void cSEQLayer::onExit() {
    eng::Layer::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    m_touchEffect.ReleaseManager();
    m_bg.ReleaseManager();
}

void cSEQLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

eng::Node* cSEQLayer::loadNode(const char* file, sCCBINode& out, int z) {
    out.node = g_CCBIDataManager.loadbyCache(file, this, &out.animationManager);
    if (!out.node) {
        // A missing file leaves its piece out; every use of the node checks it.
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        eng::log("cSEQLayer: %s cannot be read; left out", file);
        return nullptr;
    }
    addChild(out.node, z);
    return out.node;
}

void cSEQLayer::buildStage() {
    m_exItemCount = g_Account.getItemEffect(kFastItemEffect);
    m_noteTable.load();

    // Every sound's lookup along the search paths is left to two frames after the entry, past
    // the item offer's frame; a sound asked for before that makes sure of them first.
    cGameUILayer::scheduleBuilder(this, static_cast<eng::SEL_SCHEDULE>(&cSEQLayer::createSoundsLater), 2.0f / 60);
    setTouchEnabled(true);

    // The sheet first, so the go image finds its frame as the ready image does.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    m_goSprite = cRoundCue::make(this, "go.png");
    m_readySprite = cRoundCue::make(this, "ready.png");

    if (eng::Node* n = loadNode("game_ccb/turn_clear.ccbi", m_turnClear, 3)) {
        n->setVisible(false);
        n->setPosition(centre());
    }
    if (eng::Node* n = loadNode("game_ccb/game_bonusscore.ccbi", m_bonusScore, 4)) {
        n->setVisible(false);
        n->setPosition(centre() + eng::Point(0, -100));
        m_bonusLabel = dynamic_cast<eng::LabelBMFont*>(n->findDescendantByTag(kBonusLabelTag));
        if (!m_bonusLabel) eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
    }
    loadNode("game_ccb/memory_bg.ccbi", m_bg, 0);

    m_cat = cSEQCat::create();
    if (m_cat) {
        m_cat->setPosition(kCatPoint);
        addChild(m_cat);
        m_cat->SetAni(cSEQCat::kDefault);
        m_cat->setAnchorPoint(eng::Point(0.5f, 0));
        m_cat->setScale(0.7f);
    }
    // The index ties three things together: the grid place, the slot array and the cell of a
    // sequence, since GetNote's result is used directly as a box number.
    for (int i = 0; i < kBoxes; ++i) {
        m_slots[i] = cSEQSlot::create();
        m_slots[i]->setPosition(boxPosition(i));
        m_slots[i]->setContentSize(eng::Size(117, 108));
        addChild(m_slots[i]);
        m_slots[i]->SetIndex(i);
    }
    m_scoreFontIndex = 0;
    for (int i = 0; i < kPops; ++i) {
        m_scoreFonts[i] = cScoreFont::create();
        if (m_scoreFonts[i]) addChild(m_scoreFonts[i]);
    }
    if (eng::Node* n = loadNode("game_ccb/memory_touch_eff.ccbi", m_touchEffect, 0)) n->setVisible(false);
    // The clear effects (a scene file each), first shown when a phrase is answered, are made
    // behind the ready screen; they are the only children on their level, so their order holds.
    cPoolFill::start(this, [this] { return makeNextClearEffect(); });
}

// Makes one effect per call and returns whether any are still to come, which lets both the pool
// fill and ensureClearEffects stop after the eighth.
bool cSEQLayer::makeNextClearEffect() {
    if (m_clearEffectsMade >= kClearEffects) return false;
    cSeqEffect* effect = cSeqEffect::create();
    // The count rises even when create gave null; otherwise ensureClearEffects could loop forever
    // on a failing create. endAnswer tests each entry.
    m_clearEffects[m_clearEffectsMade++] = effect;
    if (effect) {
        effect->Initccb("game_ccb/memory_clear_eff.ccbi");
        effect->setPosition(centre());
        addChild(effect, 11);
    }
    return m_clearEffectsMade < kClearEffects;
}

void cSEQLayer::ensureClearEffects() {
    while (makeNextClearEffect()) {
    }
}

void cSEQLayer::loadScript() {
    if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType)) m_balance = *row;
    else eng::log("cSEQLayer: no balance row for game type %d; hits score 0", kGameType);
}

void cSEQLayer::ResetStage() {
    m_gameState = SEQ_STATE_READY;
    loadScript();
    if (m_bonusLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", m_balance.getBonusValue(0));
        m_bonusLabel->setString(text);
    }
    m_hyperCount = 0;
    m_soundStep = 0;
    m_score = 0;
    m_timeUpWait = kTimeUpWait;
    m_hintTimer = 0;
    // State and timer are set before the first phrase is prepared: SetNextPhrase does nothing in a
    // finished round, and prepareSequence ends the round when it finds no time left.
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    m_phraseHits = 0;
    setFeverState(0, true);
    m_combo = 0;
    for (cSEQSlot* box : m_slots) box->Reset();
    m_rainbowPending = false;
    m_rainbowOrder = -1;
    m_phraseState = SEQ_PHRASE_CHANGE;
    m_level = 0;
    SetNextPhrase(0);
    if (hud()) hud()->resetStage();
    // A reset during play would otherwise keep showing steps behind the ready cue; the start state
    // schedules the frame again.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&cSEQLayer::Update));
    // A table without sequences ended the round in its first prepare: no start follows.
    if (!IsGameOver()) scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cSEQLayer::readyforgameOnce), 0);
}

void cSEQLayer::readyforgameOnce(float dt) { readyforgame(dt); }

// --- the round's start and its states ---

void cSEQLayer::onStartReady() {
    if (IsGameOver()) return;
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    m_startBonus = g_Account.getStartZunk();
    // An item value of 3 becomes 150 points. addScore pays the result once, with the first hit,
    // and only if it is above zero.
    if (m_startBonus > 0) m_startBonus = m_startBonus * 100 - 150;
    m_shieldCount = g_Account.getShieldCount();
    if (hud() && hud()->showTutorial(true, true)) hud()->setTuClose(this, static_cast<eng::SEL_CallFunc>(&cSEQLayer::ready));
    else ready();
}

void cSEQLayer::ready() {
    if (hud()) hud()->gameStart();
    ready(0);
}

void cSEQLayer::ready(float) { setGameState(SEQ_STATE_READY); }

// The next state travels through the callback's data pointer as an integer; setGameStateBySender
// turns it back, so no memory has to be kept for it.
void cSEQLayer::runCue(eng::Sprite* cue, eSEQGameState next) {
    cRoundCue::run(cue, this, static_cast<eng::SEL_CallFuncND>(&cSEQLayer::setGameStateBySender),
                   reinterpret_cast<void*>(static_cast<intptr_t>(next)));
}

void cSEQLayer::setGameState(eSEQGameState state) {
    m_gameState = state;
    switch (state) {
    case SEQ_STATE_READY:
        playSound(kEffReady, 1);
        runCue(m_readySprite, SEQ_STATE_GO);
        break;
    case SEQ_STATE_GO:
        playSound(kEffGo, 1);
        runCue(m_goSprite, SEQ_STATE_START);
        break;
    case SEQ_STATE_START:
        ensureClearEffects();
        setTouchEnabled(true);
        m_readySprite->setVisible(false);
        m_goSprite->setVisible(false);
        // Play is entered by a nested call before Update is scheduled, since Update runs the clock
        // only in that state.
        setGameState(SEQ_STATE_PLAY);
        schedule(static_cast<eng::SEL_SCHEDULE>(&cSEQLayer::Update));
        PlayBGM();
        break;
    case SEQ_STATE_PLAY:
        break;
    case SEQ_STATE_OVER:
        setTouchEnabled(false);
        if (hud()) hud()->gameOver(kGameType, m_score);
        break;
    }
}

void cSEQLayer::setGameStateBySender(eng::Node*, void* data) {
    setGameState(static_cast<eSEQGameState>(reinterpret_cast<intptr_t>(data)));
}

void cSEQLayer::GameOver() { setGameState(SEQ_STATE_OVER); }

// The wait lets an open answer go on for three seconds after the time ran out. From then on every
// call moves the phrase a step, for instance from answer to change and then into prepareSequence,
// which ends the round if no extension is left.
void cSEQLayer::onTimeUp(float dt) {
    m_timeUpWait -= dt;
    if (m_timeUpWait <= 0) SetNextPhrase(0);
}

void cSEQLayer::onGameExtended() {
    // This drops the frame update and any delayed SetNextPhrase of the old phrase, which would
    // otherwise step the new sequence on early. Update comes back through the cues started below.
    unscheduleAllSelectors();
    setFeverState(3, false);
    m_gameState = SEQ_STATE_READY;
    m_phraseState = SEQ_PHRASE_CHANGE;
    m_level = 6;
    SetNextPhrase(0);
    if (!IsGameOver()) ready(0);
}

void cSEQLayer::ensureSounds() {
    if (m_soundsMade) return;
    m_soundsMade = true;
    cSound::preloadBackgroundMusic(kMusic);
    cSound::preloadEffect(kSounds, kEffectCount);
    cSound::setVolume(0.5f, 1.0f);
}

void cSEQLayer::createSoundsLater(float) { ensureSounds(); }

void cSEQLayer::playSound(int index, int value) {
    ensureSounds();
    cSound::playEffect(index, false, value);
}

void cSEQLayer::PlayBGM() {
    ensureSounds();
    cSound::playBackgroundMusic(true);
}

bool cSEQLayer::IsSpecialNote() const { return getLeftTime() <= kSpecialTime || m_feverState == 3; }

// --- the phrase cycle ---

void cSEQLayer::SetNextPhrase(float) {
    if (IsGameOver()) return;
    switch (m_phraseState) {
    case SEQ_PHRASE_SHOW:
        m_phraseState = SEQ_PHRASE_ANSWER;
        m_soundStep = 0;
        m_phraseCleared = false;
        // m_order changes its meaning here: during the show it numbers the step, during the answer
        // it is one more than the real notes found so far.
        m_order = 1;
        m_lastTouched = -1;
        HideNote();
        ResetHintTimer();
        break;
    case SEQ_PHRASE_ANSWER:
        endAnswer();
        break;
    case SEQ_PHRASE_CHANGE:
        prepareSequence();
        break;
    }
}

void cSEQLayer::endAnswer() {
    m_phraseState = SEQ_PHRASE_CHANGE;
    if (m_combo > 0) {
        ensureClearEffects();
        int effect = 0;
        for (cSEQSlot* box : m_slots) {
            // TurnClear stands first in the test so that it runs on every box, even after the
            // eight effects are used up.
            if (!box->TurnClear() || effect >= kClearEffects) continue;
            if (cSeqEffect* e = m_clearEffects[effect]) {
                e->setPosition(box->getPosition());
                e->SetAni("typing_btn_eff", 0, true);
            }
            ++effect;
        }
    }
    if (m_phraseCleared) playSound(kEffClear, 1);
    // The state is already change, so CheckTouch drops touches during this pause, and the delayed
    // call goes straight to prepareSequence.
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cSEQLayer::SetNextPhrase), m_PhraseChangeTime);
}

void cSEQLayer::prepareSequence() {
    if (IsTimeOver() && getExtendTime() <= 0) {
        GameOver();
        return;
    }
    ResetHintTimer();
    m_phraseState = SEQ_PHRASE_SHOW;
    m_showTimer = 0;
    m_order = 1;
    m_phraseHits = 0;
    m_shownSlots.clear();
    // The first match wins: the last ten seconds, then an item or an earlier hyper fever, then the
    // fever level. At level 1 with neither of the two a step takes 0.35 s.
    if (getLeftTime() <= kSpecialTime) m_showInterval = m_NoteShowTimeSpecial;
    else if (m_exItemCount > 0 || m_hyperCount > 0) m_showInterval = m_NoteShowTime[3];
    else m_showInterval = m_NoteShowTime[m_feverState];
    m_note = IsSpecialNote() ? m_noteTable.GetSpecialPattern() : nullptr;
    // Without special sequences the level's group serves, and its neighbours after it.
    if (!m_note) m_note = m_noteTable.Get(m_level);
    if (!m_note) {
        eng::log("cSEQLayer: no sequence to show; the round ends");
        GameOver();
        return;
    }
    if (m_rainbowPending) {
        m_rainbowOrder = RandomIntRange(0, GetNoteCount() - 1);
        m_rainbowPending = false;
    } else {
        m_rainbowOrder = -1;
    }
    // m_note points into the table, which deals the same records again and again. Flags left from
    // an earlier showing would make GetNote find no box, and the show would end at its first step.
    m_note->Reset();
    m_noteCount = m_note->noteCount;
    for (cSEQSlot* box : m_slots) box->Reset();
}

void cSEQLayer::setNote(const sSEQNote& note) {
    m_setNote = note;
    m_note = &m_setNote;
    m_note->Reset();
    m_noteCount = m_note->noteCount;
}

void cSEQLayer::ShowNote(int box, int kind) {
    // A number outside 0..15 gives null and is dropped before it is stored, which is why HideNote
    // can index m_slots unchecked.
    cSEQSlot* slot = getBox(box);
    if (!slot) return;
    if (m_order == m_rainbowOrder) {
        slot->SetRainbowBubble();
        // Used up by the first box of the step, so a step that opens several boxes gets one
        // rainbow box.
        m_rainbowOrder = -1;
    }
    m_shownSlots.push_back(box);
    slot->ShowNote(m_order, kind);
}

void cSEQLayer::DidShowNote() {
    ++m_order;
    if (m_cat) m_cat->SetAni(m_order % 2 == 0 ? cSEQCat::kLeft : cSEQCat::kRight);
}

void cSEQLayer::HideNote() {
    for (int i : m_shownSlots) m_slots[i]->HideNote();
    m_shownSlots.clear();
}

void cSEQLayer::ShowHint() {
    for (cSEQSlot* box : m_slots)
        if (box->IsHint()) box->SetAni(cSEQSlot::kHint);
    playSound(kEffHint, 1);
}

// --- the frame ---

void cSEQLayer::Update(float dt) {
    if (IsGameOver()) return;
    switch (m_phraseState) {
    case SEQ_PHRASE_SHOW: {
        m_showTimer += dt;
        if (m_showTimer < m_showInterval) break;
        // Keeping the remainder holds the average pace: at 0.4 s a timer of 0.41 s leaves 0.01 s
        // for the next step. One frame opens one step at most, however long it was.
        m_showTimer -= m_showInterval;
        HideNote();
        int opened = 0;
        bool fake = false;
        int kind = 0;
        // GetNote marks each box it returns, which is what ends the loop. One fake note among the
        // boxes of a step is enough for the fake sound.
        if (m_note)
            for (int box = m_note->GetNote(m_order, kind); box >= 0; box = m_note->GetNote(m_order, kind)) {
                ShowNote(box, kind);
                ++opened;
                fake = fake || kind == 1;
            }
        if (opened > 0) {
            playSound(fake ? kEffFake : std::min(kEffStep + m_order, static_cast<int>(kEffStepLast)), 1);
            DidShowNote();
        } else {
            // The first step without a box ends the show, so steps must run from 1 without a gap.
            // The last boxes have by then been open for a full interval.
            SetNextPhrase(0);
        }
        break;
    }
    case SEQ_PHRASE_ANSWER:
        if (getGameTime() > 0 || getExtendTime() > 0) {
            m_hintTimer += dt;
            if (m_hintTimer >= kHintTime) {
                ShowHint();
                ResetHintTimer();
            }
        }
        break;
    case SEQ_PHRASE_CHANGE:
        break;
    }
    // Tested after the phrase step, which may have ended the round; the clock then stays still.
    if (m_gameState == SEQ_STATE_PLAY) updateTime(dt);
}

// --- touches ---

bool cSEQLayer::tutorialUp() const {
    const cGameUILayer* ui = hud();
    return ui && (ui->isShowTutorialForce() || ui->isPauseTutorial());
}

bool cSEQLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    cGameUILayer* ui = hud();
    if (ui && ui->tutorialTakesTouch(this, [this] { ready(); })) return true;
    CheckTouch(touch->getLocation());
    return true;
}

void cSEQLayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused() || tutorialUp()) return;
    // Moves are checked as well, so a finger can answer by sliding from box to box.
    CheckTouch(touch->getLocation());
}

void cSEQLayer::ccTouchEnded(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused() || tutorialUp()) return;
    CheckTouch(touch->getLocation());
}

void cSEQLayer::CheckTouch(const eng::Point& point) {
    if (m_phraseState != SEQ_PHRASE_ANSWER) return;
    int hit = -1;
    // A box already clicked is passed over, and so is the last one hit: a finger resting on it
    // sends further moves, which must not count as new touches.
    for (int i = 0; i < kBoxes; ++i)
        if (!m_slots[i]->IsClicked() && i != m_lastTouched && m_slots[i]->IsIn(point)) {
            hit = i;
            break;
        }
    if (hit < 0) return;
    cSEQSlot* box = m_slots[hit];
    if (box->IsRainbowBubble()) {
        ClearStage();
    } else if (box->IsEqualSequence(m_order)) {
        // This has to rise before addCombo, whose clear check compares it with the note count:
        // with 3 notes the third hit takes it from 3 to 4 and the phrase is cleared.
        ++m_order;
        box->Success();
        addCombo(box, true, true);
        ResetHintTimer();
    } else {
        box->Fail();
        resetCombo();
    }
    m_lastTouched = hit;
    if (m_touchEffect.node) {
        m_touchEffect.node->setVisible(true);
        m_touchEffect.node->setPosition(box->getPosition());
        m_touchEffect.SetAni("typing_btn_eff", false);
    }
}

void cSEQLayer::ClearStage() {
    ResetHintTimer();
    bool first = true;
    for (cSEQSlot* box : m_slots) {
        // Boxes found earlier in the phrase have been paid and must not be paid again.
        if (!box->IsNote() || box->IsSuccess()) continue;
        box->Success();
        addCombo(box, first, false);
        first = false;
    }
    // Adding the whole count puts m_order past it however many were found before: 5 notes with 2
    // found go from 3 to 8.
    m_order += GetNoteCount();
    // No fever step here: from hyper fever it would wrap to none.
    checkClearPhrase(false);
}

// --- score and fever ---

void cSEQLayer::addCombo(cSEQSlot* box, bool withCatAndSound, bool checkClear) {
    // Paid first, so the hit that clears a phrase still uses the old fever rate.
    addScore(box);
    if (hud()) hud()->increaseCombo(kComboPoint);
    ++m_combo;
    if (withCatAndSound) {
        if (m_cat) m_cat->SetAni(cSEQCat::kGood);
        if (m_feverState >= 1 && m_feverState <= 3) {
            playSound(kEffHitFever + m_feverState - 1, 1);
        } else {
            playSound(kEffHit0 + m_soundStep % 8, 1);
            ++m_soundStep;
        }
    }
    // Hyper fever keeps the full gauge that setFeverState put up. Below it, 2 hits in a sequence
    // of 5 notes show 40 percent.
    if (m_feverState <= 2) {
        ++m_phraseHits;
        // A sequence without real notes fills the gauge at once.
        const float percent = m_noteCount > 0 ? std::min(100.0f, static_cast<float>(m_phraseHits) * 100.0f /
                                                                     static_cast<float>(m_noteCount))
                                              : 100.0f;
        if (hud()) hud()->setFeverPercent(percent, m_feverState);
    }
    if (checkClear) checkClearPhrase(true);
}

void cSEQLayer::addScore(cSEQSlot* box) {
    const int rate = m_balance.fever_mag[m_feverState];
    // The hit score grows by one unit per hit and is capped before the start bonus is added. That
    // bonus stays in it: with a unit of 10 and a bonus of 150 the first hit is worth 160 and the
    // second 170, each times the rate.
    m_hitScore = std::min(m_hitScore + m_balance.score_unit, kHitScoreCap);
    if (m_startBonus > 0) {
        m_hitScore += m_startBonus;
        m_startBonus = 0;
        if (cGameUILayer* ui = hud()) {
            ui->setZunkPointPos(centre() + eng::Point(0, 100), true);
            ui->showBonusEffect(eng::Point(0, 0));
        }
    }
    if (m_scoreFontIndex > kPops - 1) m_scoreFontIndex = 0;
    if (cScoreFont* pop = m_scoreFonts[m_scoreFontIndex]) {
        pop->setPosition(box->getPosition() + eng::Point(0, 108));
        pop->Show(m_hitScore, rate, false, cMainmenuLayer::getGameType(), false);
    }
    ++m_scoreFontIndex;
    // The clamp comes before the cast, since a negative product would turn into a huge unsigned
    // score.
    m_score += static_cast<unsigned>(std::max(m_hitScore * rate, 0));
    if (hud()) hud()->setScore(m_score, true);
}

bool cSEQLayer::checkClearPhrase(bool advanceFever) {
    if (m_noteCount >= m_order) return false;
    ++m_level;
    // Set before SetNextPhrase, because endAnswer reads it to choose the clear sound.
    m_phraseCleared = true;
    SetNextPhrase(0);
    // SetNextPhrase has only scheduled the next prepare, 0.45 s away, so the raised fever still
    // sets the pace of the coming sequence.
    if (advanceFever) setNextFever();
    showClearBonus();
    return true;
}

void cSEQLayer::showClearBonus() {
    m_score += static_cast<unsigned>(std::max(m_balance.getBonusValue(0), 0));
    if (hud()) hud()->setScore(m_score, true);
    m_turnClear.SetAni("clear", false);
    m_turnClear.SetVisible(true);
    m_bonusScore.SetAni("memoryzunk", false);
    m_bonusScore.SetVisible(true);
}

void cSEQLayer::resetCombo() {
    cGameUILayer* ui = hud();
    // A shield leaves combo, fever and phrase untouched, and the player goes on with the same
    // answer.
    if (m_shieldCount > 0) {
        --m_shieldCount;
        if (ui) ui->showShield(centre());
        return;
    }
    m_exItemCount = 0;
    m_soundStep = 0;
    m_hyperCount = 0;
    if (m_cat) m_cat->SetAni(cSEQCat::kFail);
    if (ui) ui->setComboBreak();
    playSound(kEffMiss, 1);
    m_level = 0;
    m_hitScore = 0;
    // Zero before SetNextPhrase below, so endAnswer skips the clear effects for a missed phrase.
    m_combo = 0;
    m_phraseHits = 0;
    if (m_feverState != 0) setFeverState(0, true);
    if (ui) ui->setFeverPercent(0, m_feverState);
    SetNextPhrase(0);
}

void cSEQLayer::setNextFever() {
    int level = m_feverState + 1;
    if (level > 3) level = 0;
    setFeverState(level, true);
}

// The HUD numbers its modes one lower than the level, 0 to 2 for levels 1 to 3, and takes 3 for no
// fever. Levels outside 1..3 count as none. The round's own fields change even when there is no
// HUD.
void cSEQLayer::setFeverState(int level, bool announce) {
    cGameUILayer* ui = hud();
    const eng::Point text = centre() + eng::Point(0, 110);
    switch (level) {
    case 1:
        g_Setting.setHideTutorialWhenNextPlay(kGameType);
        m_feverState = 1;
        break;
    case 2:
        m_feverState = 2;
        break;
    case 3:
        m_rainbowPending = true;
        // Once above zero this keeps the 0.25 s pace after the fever has wrapped to none, until a
        // miss or a reset. The fast item can therefore be dropped below without slowing the show.
        ++m_hyperCount;
        m_exItemCount = 0;
        m_feverState = 3;
        break;
    default:
        m_feverState = 0;
        if (ui) {
            ui->setFeverMode(3, announce);
            ui->setFeverZero();
        }
        return;
    }
    if (!ui) return;
    ui->setFeverMode(m_feverState - 1, announce);
    if (announce) ui->setFeverModeText(m_feverState - 1, text);
    if (m_feverState == 3) ui->setFeverPercent(100, 2);
}
