// The garbage-sorting game's board: the bins, the pile and its advance (see DVGameLayer.h).
#include "Classes/divideZunk/DVGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cAccount.h"
#include "Classes/divideZunk/DVButton.h"
#include "Classes/divideZunk/DVCat.h"

#include "engine/actions/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {
// The order is fixed by the kSnd numbers in the header: "E_BLOCK_02" is entry 16, "V_BONUS" 17 and
// "SPEEDLINE_05" 18. A sound added in the middle would shift them.
const char* const kSounds[DVGameLayer::kSoundCount] = {
    "E_READY", "E_GO",    "E_LAST_COUNT", "E_GAMEOVER", "E_MISS",     "Pang-01",       "Pang-02",
    "Pang-03", "Pang-04", "Pang-05",      "Pang-06",    "Pang-07",    "Pang-08",       "Pang-fever",
    "Pang-fever_02", "Pang-fever_03", "E_BLOCK_02", "V_BONUS", "SPEEDLINE_05"};

// Slot 0 is the front. The steps between slots shrink towards the back, from 50 at the front to 20
// at the last one, which gives the perspective.
constexpr float kSlotY[DVGameLayer::kSlots] = {230, 280, 325, 370, 410, 445, 470, 490};
// Distance of each half of a double garbage from the middle of the screen, narrowing with the slot
// like the heights.
constexpr int kSlotD[DVGameLayer::kSlots] = {70, 58, 50, 44, 38, 34, 32, 28};
constexpr float kWidth = 480;
constexpr float kHeight = 800;
const eng::Size kCatSize(177, 71);
// Seconds one glide takes. This is longer than kFastStep, so during the fast bonus a new advance
// can begin while the last glide is still running.
constexpr float kAdvance = 0.1f;

sPatternRules dvRules() {
    sPatternRules r;
    r.gameType = DVGameLayer::kGameType;
    r.signZ = 12;
    r.effects = kSounds;
    r.effectCount = DVGameLayer::kSoundCount;
    r.bgm = "BGM_Match";
    r.gameItem = DVGameLayer::kGameItem;
    r.startBonusTakeOff = 0;
    r.scoreRestartsFeverTime = false;
    r.startBonusStep = sPatternRules::kBonusAlone;
    r.zunkPoint = eng::Point(240, 550);
    r.comboPoint = eng::Point(260, 626);
    r.comboSound = sPatternRules::kComboSoundNine;
    r.bonusValues = 4;
    return r;
}

void runSequence(DVCat* cat, int n) {
    if (cat && n >= 0) cat->SetAni(n);
}

// The move and the scaling run side by side. Callers stop the piece's earlier actions first, or an
// unfinished glide would pull it towards its old target.
void glide(DVCat* cat, const eng::Point& to, float scale) {
    cat->runAction(eng::MoveTo::create(kAdvance, to));
    cat->runAction(eng::ScaleTo::create(kAdvance, scale));
}

void restartParticles(eng::Node* effect) {
    if (!effect) return;
    for (int tag : {1, 2}) {
        auto* particles = dynamic_cast<eng::ParticleSystem*>(effect->getChildByTag(tag));
        if (!particles) continue;
        particles->resetSystem();
        particles->scheduleUpdateWithPriority(1);
    }
}
} // namespace

DVGameLayer::DVGameLayer() : cPatternGameLayer(dvRules()) {}

DVGameLayer::~DVGameLayer() {
    cSound::unloadEffect();
    // The effect and background nodes belong to the layer as children; their managers are held
    // separately and have to be given back here.
    eng::safeRelease(m_bgNode.animationManager);
    eng::safeRelease(m_correctEffNode.animationManager);
    eng::safeRelease(m_rainbowEffNode.animationManager);
}

// --- geometry ---

float DVGameLayer::GetGabegeY(int slot) { return kSlotY[slot]; }
// Falls by a tenth per slot, from 1.0 at the front to 0.3 in slot 7, the same 0.3 that
// ChangeGabege gives a new piece at the back.
float DVGameLayer::GetGabegeScale(int slot) { return 1.0f - 0.1f * static_cast<float>(slot); }
// For slot 0 the halves stand at 240 - 70 = 170 and 240 + 70 = 310; for slot 7 at 212 and 268.
int DVGameLayer::GetGabegeLX(int slot) { return static_cast<int>(kWidth / 2) - kSlotD[slot]; }
int DVGameLayer::GetGabegeRX(int slot) { return static_cast<int>(kWidth / 2) + kSlotD[slot]; }

// Moves the slot piece and the moving piece together. A caller that must not disturb a running
// glide has to save the moving piece's position and put it back, as ChangeGabege does.
void DVGameLayer::SingleSettingPos(int slot) {
    const eng::Point p(kWidth / 2, GetGabegeY(slot));
    m_gabege[slot]->setPosition(p);
    m_moveGabege[slot]->setPosition(p);
}

void DVGameLayer::DoubleSettingPos(int slot) {
    const eng::Point l(static_cast<float>(GetGabegeLX(slot)), GetGabegeY(slot));
    const eng::Point r(static_cast<float>(GetGabegeRX(slot)), GetGabegeY(slot));
    m_gabege[slot]->setPosition(l);
    m_moveGabege[slot]->setPosition(l);
    m_gabegeRight[slot]->setPosition(r);
    m_moveGabegeRight[slot]->setPosition(r);
}

// --- the board ---

DVCat* DVGameLayer::loadCat(int z, float scale, bool visible) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* cat = dynamic_cast<DVCat*>(
        g_CCBIDataManager.loadbyCache("game_ccb/recycle_cat.ccbi", this, &manager, "DVCat", DVCatLoader::loader()));
    if (!cat) cat = DVCat::create();   // a bare piece keeps the pile's data where the file gives none
    cat->SetAniMgr(manager);
    // SetAniMgr has taken its own reference, so the one received from the loader is given up here;
    // the piece then decides how long the manager lives.
    eng::safeRelease(manager);
    cat->setAnchorPoint(eng::Point(0, 0));
    cat->setContentSize(kCatSize);
    cat->SetAni(DVCat::kAniRed);
    cat->setScale(scale);
    cat->setVisible(visible);
    addChild(cat, z);
    return cat;
}

void DVGameLayer::buildStage() {
    // A second call must not load and add another set of pieces and bins. A new round goes through
    // ResetStage, which reuses the ones made here.
    if (m_built) return;
    m_built = true;
    // The sheet first: the background and the effects show its frames too.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/recycle.plist");
    m_bgNode.node = g_CCBIDataManager.loadbyCache("game_ccb/recycle_bg_line.ccbi", this, &m_bgNode.animationManager);
    if (m_bgNode.node) addChild(m_bgNode.node, 0);
    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    m_correctEffNode.node = g_CCBIDataManager.loadbyCache("game_ccb/recycle_eff.ccbi", this, &m_correctEffNode.animationManager);
    if (m_correctEffNode.node) addChild(m_correctEffNode.node, 1);
    m_rainbowEffNode.node =
        g_CCBIDataManager.loadbyCache("game_ccb/recycle_eff_rainbow.ccbi", this, &m_rainbowEffNode.animationManager);
    if (m_rainbowEffNode.node) addChild(m_rainbowEffNode.node, 10);
    m_correctEffNode.SetVisible(false);
    m_rainbowEffNode.SetVisible(false);

    for (int i = 0; i < kSlots; ++i) {
        // Nearer slots are drawn over farther ones: slot 0 has z 9 and slot 7 has z 2. Thrown
        // pieces at 10 pass over the pile but behind the bins at 11.
        m_gabege[i] = loadCat(9 - i, GetGabegeScale(i), true);
        m_gabegeRight[i] = loadCat(9 - i, 1, false);
        m_moveGabege[i] = loadCat(9 - i, 1, false);
        // The last moving piece is the one whose sequence end is listened for; backReveal polls
        // its flag to know when to show the new garbage at the back.
        if (i == kSlots - 1) m_moveGabege[i]->SetDelegate();
        m_moveGabegeRight[i] = loadCat(9 - i, 1, false);
        m_throwGabege[i] = loadCat(10, 1, false);
    }

    for (int j = 0; j < 3; ++j) {
        eng::CCBAnimationManager* manager = nullptr;
        auto* bin = dynamic_cast<DVButton*>(
            g_CCBIDataManager.loadbyCache("game_ccb/recycle_btn.ccbi", this, &manager, "DVButton", DVButtonLoader::loader()));
        if (!bin) bin = DVButton::create();
        bin->SetAniMgr(manager);
        eng::safeRelease(manager);
        // The bins stand at x = 96, 243 and 390, in the order of the touch thirds, so bin j takes
        // garbage type j + 1.
        bin->setPosition(eng::Point(static_cast<float>(static_cast<int>(kWidth / 5 + 147 * j)), 140));
        bin->setContentSize(eng::Size(117, 117));
        bin->SetGabegeType(j + 1);
        addChild(bin, 11);
        bin->SetImage(j + 1);
        m_bins[j] = bin;
    }

    const eng::Point labels[3] = {eng::Point(kWidth / 3 - 70, 350), eng::Point(kWidth / 3 - 20, 350),
                                  eng::Point(kWidth / 2 + kWidth / 3, 350)};
    cScoreFont::fillPool(this, m_scoreFont, 12);
    for (int i = 0; i < 3; ++i)
        if (m_scoreFont[i]) m_scoreFont[i]->setPosition(labels[i]);

    LoadBallanceTable();
    ResetStage();
}

void DVGameLayer::ResetStage() {
    m_gameState = DV_GAME_STATE_READY;
    scheduleReadyForGame();
    resetScoring();
    m_bonusItemCount = 0;
    clearAnswerFlags();
    m_fastBonus = m_bonusUsing = false;
    m_fastBonusTime = 0;
    m_fastBonusCount = 0;
    m_throwIndex = 0;
    // Until the first advance moving piece i shows slot i. Afterwards moving piece i + 1 shows
    // slot i, because it has glided there, and this flag tells the other methods which index to
    // use.
    m_advanced = false;
    m_bgNode.SetAni("default", false);
    if (m_bgNode.node) m_bgNode.node->setPosition(eng::Point(kWidth / 2, kHeight / 2 - 20));
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, false);

    m_patternMaker.JsonLoad();
    // The row has to be chosen after the patterns are loaded and before the first rowAt, which
    // gives 0 while there is no row.
    m_selectList = &m_patternMaker.GetRandomPatternList();
    const DVPattern* opening = m_patternMaker.GetPattern(0, rowAt(0));
    m_patternPos = 0;
    // The opening pattern only fills the pile. With position 0 the first ChangeGabege picks a
    // pattern by fever level through feedSwitchPattern.
    m_curPattern = nullptr;
    m_bonusFever = 0;
    m_bonusPos = 0;
    for (int i = 0; i < kSlots; ++i) {
        // An opening pattern shorter than the pile leaves the rest empty: with 5 entries, slots 5
        // to 7 get type 0 and stay hidden.
        const bool known = opening && static_cast<size_t>(i) < opening->m_pattern.size();
        const int type = known ? opening->m_pattern[i] : 0;
        const int second = known ? opening->m_doubleType[i] : 0;
        DoubleSettingPos(i);
        m_gabege[i]->stopAllActions();
        m_gabege[i]->SetGabegeType(type);
        m_gabege[i]->SetDoubleType(second);
        m_gabegeRight[i]->SetGabegeType(second);
        m_moveGabege[i]->stopAllActions();
        m_moveGabegeRight[i]->stopAllActions();
        m_moveGabege[i]->SetGabegeType(type);
        m_moveGabegeRight[i]->SetGabegeType(second);
        m_moveGabege[i]->setVisible(false);
        m_moveGabegeRight[i]->setVisible(false);
        m_throwGabege[i]->setVisible(false);
        m_throwGabege[i]->setPosition(eng::Point(240, 340));
        m_throwGabege[i]->stopAllActions();
        if (!known) {
            m_gabege[i]->setVisible(false);
            continue;
        }
        const float scale = GetGabegeScale(i);
        if (second != 0) {
            // The slot pieces keep the data and position but stay hidden, as the moving pieces at
            // the same place are the visible ones.
            m_gabege[i]->setVisible(false);
            m_gabegeRight[i]->setVisible(false);
            for (DVCat* c : {m_gabege[i], m_gabegeRight[i], m_moveGabege[i], m_moveGabegeRight[i]}) c->setScale(scale);
            m_moveGabege[i]->setVisible(true);
            m_moveGabegeRight[i]->setVisible(true);
            if (type != DVPatternMaker::kBonus) runSequence(m_moveGabege[i], DVCat::pileSequence(type));
            runSequence(m_moveGabegeRight[i], DVCat::pileSequence(second));
            DoubleSettingPos(i);
        } else {
            m_gabege[i]->setVisible(false);
            m_moveGabege[i]->setVisible(true);
            m_moveGabege[i]->setScale(scale);
            if (type != DVPatternMaker::kBonus)
                runSequence(m_moveGabege[i], i == 0 ? DVCat::frontSequence(type) : DVCat::pileSequence(type));
            // Brings the garbage back to the middle, after DoubleSettingPos above had put it at
            // the left half's place.
            SingleSettingPos(i);
        }
    }
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    setFeverState(0);
    if (g_GameUILayer) g_GameUILayer->resetStage();
    unscheduleUpdateTimer();
}

// Entry k of a row picks one pattern out of list k, which is why callers pair GetPattern(k, ...)
// with rowAt(k). A short row falls back to pattern 0 of the list.
int DVGameLayer::rowAt(int k) const {
    return m_selectList && k >= 0 && static_cast<size_t>(k) < m_selectList->size() ? (*m_selectList)[k] : 0;
}

// --- the advance ---

void DVGameLayer::advanceAnimation() {
    // Starts at 1 because the garbage in slot 0 is leaving. Types are read from the slot pieces,
    // so this has to run before ChangeGabege shifts them. Moving piece 3, for example, goes from y
    // 370 to 325 while its scale grows from 0.7 to 0.8.
    for (int i = 1; i < kSlots; ++i) {
        DVCat* move = m_moveGabege[i];
        DVCat* moveRight = m_moveGabegeRight[i];
        const int type = m_gabege[i]->GetGabegeType();
        const int second = m_gabege[i]->GetDoubleType();
        const float to = GetGabegeScale(i - 1);
        if (second != 0) {
            move->setVisible(true);
            moveRight->setVisible(true);
            // A glide from the previous advance may still be running, so it is dropped and the
            // piece starts again from its slot's resting place.
            move->stopAllActions();
            moveRight->stopAllActions();
            move->setScale(GetGabegeScale(i));
            moveRight->setScale(GetGabegeScale(i));
            move->setPosition(m_gabege[i]->getPosition());
            moveRight->setPosition(m_gabegeRight[i]->getPosition());
            runSequence(move, DVCat::pileSequence(type));
            runSequence(moveRight, DVCat::pileSequence(second));
            glide(move, eng::Point(static_cast<float>(GetGabegeLX(i - 1)), GetGabegeY(i - 1)), to);
            glide(moveRight, eng::Point(static_cast<float>(GetGabegeRX(i - 1)), GetGabegeY(i - 1)), to);
        } else {
            moveRight->setVisible(false);
            move->stopAllActions();
            move->setScale(m_gabege[i]->getScale());
            move->setPosition(m_gabege[i]->getPosition());
            runSequence(move, DVCat::pileSequence(type));
            glide(move, eng::Point(kWidth / 2, GetGabegeY(i - 1)), to);
            // A slot the pile has no garbage for stays out of sight.
            move->setVisible(type != 0);
        }
    }
    m_advanced = true;
}

// Pieces are taken in turn so that a new throw does not cut off the one before it. No move action
// is run; the sequence alone animates the piece from the front slot. A sequence of -1 runs
// nothing.
void DVGameLayer::throwPiece(int sequence) {
    DVCat* thrown = m_throwGabege[m_throwIndex];
    thrown->setVisible(true);
    thrown->stopAllActions();
    thrown->setPosition(eng::Point(kWidth / 2, GetGabegeY(0)));
    runSequence(thrown, sequence);
    if (++m_throwIndex >= kThrown) m_throwIndex = 0;
}

void DVGameLayer::ChangeGabege() {
    // The back slot changes its garbage out of sight; backReveal shows it once the watched
    // sequence has ended.
    m_gabege[kSlots - 1]->setVisible(false);
    m_gabegeRight[kSlots - 1]->setVisible(false);
    feedSwitchPattern();
    // Front to back, so that each slot is read before it is overwritten: types 1, 2, 3 become 2, 3
    // and then the next one's type. Going the other way would copy the last garbage into all
    // slots.
    for (int i = 0; i < kSlots - 1; ++i) {
        const int type = m_gabege[i + 1]->GetGabegeType();
        const int second = m_gabege[i + 1]->GetDoubleType();
        m_gabege[i]->SetGabegeType(type);
        m_gabege[i]->SetDoubleType(second);
        m_gabegeRight[i]->SetGabegeType(second);
        // Only the slot pieces move: the moving pieces stay where their glides put them.
        const eng::Point movePos = m_moveGabege[i]->getPosition();
        const eng::Point moveRightPos = m_moveGabegeRight[i]->getPosition();
        if (second != 0) {
            DoubleSettingPos(i);
            // Right pieces are loaded at scale 1 and need their slot's scale here. A single
            // garbage skips this, since the left slot piece has kept its scale since loading.
            m_gabege[i]->setScale(GetGabegeScale(i));
            m_gabegeRight[i]->setScale(GetGabegeScale(i));
        } else {
            SingleSettingPos(i);
        }
        m_moveGabege[i]->setPosition(movePos);
        m_moveGabegeRight[i]->setPosition(moveRightPos);
    }
    int type = 0, second = 0;
    // Comes after the shift, which still needed the old garbage of the back slot. Type 0 means the
    // feed had nothing to give, and the slot then stays hidden.
    feedNextGarbage(type, second);
    DVCat* back = m_gabege[kSlots - 1];
    DVCat* backRight = m_gabegeRight[kSlots - 1];
    const eng::Point movePos = m_moveGabege[kSlots - 1]->getPosition();
    const eng::Point moveRightPos = m_moveGabegeRight[kSlots - 1]->getPosition();
    if (type == DVPatternMaker::kBonus) {
        SingleSettingPos(kSlots - 1);
        back->stopAllActions();
        back->SetGabegeType(DVPatternMaker::kBonus);
        back->SetDoubleType(0);
        backRight->SetGabegeType(0);
        back->setScale(0.3f);
        back->SetAni(DVCat::kAniRainbow);
    } else {
        back->stopAllActions();
        back->SetGabegeType(type);
        back->SetDoubleType(second);
        backRight->SetGabegeType(second);
        if (second != 0) {
            DoubleSettingPos(kSlots - 1);
            back->setScale(0.3f);
            backRight->setScale(0.3f);
            runSequence(back, DVCat::pileSequence(type));
            runSequence(backRight, DVCat::pileSequence(second));
        } else {
            SingleSettingPos(kSlots - 1);
            runSequence(back, DVCat::pileSequence(type));
        }
    }
    m_moveGabege[kSlots - 1]->setPosition(movePos);
    m_moveGabegeRight[kSlots - 1]->setPosition(moveRightPos);
    // Steps past the entry just read, so it has to follow feedNextGarbage.
    feedAdvancePosition();
}

void DVGameLayer::backReveal() {
    DVCat* watcher = m_moveGabege[kSlots - 1];
    // Called on every timer step, but goes on only after the watched piece's sequence has ended.
    // Clearing the flag makes it act once per sequence.
    if (!watcher->GetAniFinish()) return;
    watcher->SetAniFinish(false);
    m_gabege[kSlots - 1]->setVisible(m_gabege[kSlots - 1]->GetGabegeType() != 0);
    m_gabegeRight[kSlots - 1]->setVisible(m_gabege[kSlots - 1]->GetDoubleType() != 0);
    if (!m_advanced) return;
    // After an advance moving piece 1 stands in the front slot, so it changes from the pile look
    // to the front look. A bonus item has no front sequence and keeps its rainbow.
    runSequence(m_moveGabege[1], DVCat::frontSequence(m_gabege[0]->GetGabegeType()));
    if (m_gabege[0]->GetDoubleType() != 0)
        runSequence(m_moveGabegeRight[1], DVCat::frontSequence(m_gabege[0]->GetDoubleType()));
}

void DVGameLayer::MissAni() {
    const int type = m_gabege[0]->GetGabegeType();
    const int second = m_gabege[0]->GetDoubleType();
    // Picks the pieces now showing the front garbage: index 1 once the pile has advanced, index 0
    // before that.
    DVCat* left = m_advanced ? m_moveGabege[1] : m_moveGabege[0];
    DVCat* right = m_advanced ? m_moveGabegeRight[1] : m_moveGabegeRight[0];
    if (m_advanced) left->setPosition(m_gabege[0]->getPosition());
    runSequence(left, DVCat::missSequence(type));
    if (second != 0) {
        if (m_advanced) right->setPosition(m_gabegeRight[0]->getPosition());
        runSequence(right, DVCat::missSequence(second));
    }
}

void DVGameLayer::CorrectPaticle(bool right) {
    if (!m_correctEffNode.node) return;
    // The slot piece gives the place even while it is hidden. A single garbage at the front has y
    // 230, so the effect is put at 325.
    const eng::Point p = (right ? m_gabegeRight[0] : m_gabege[0])->getPosition();
    m_correctEffNode.node->setPosition(eng::Point(p.x, p.y + 95));
    m_correctEffNode.SetVisible(true);
    m_correctEffNode.SetAni("Default Timeline", false);
    restartParticles(m_correctEffNode.node);
}

void DVGameLayer::BonusPaticle() {
    if (!m_rainbowEffNode.node) return;
    const eng::Point p = m_gabege[0]->getPosition();
    m_rainbowEffNode.node->setPosition(eng::Point(p.x, p.y + 105));
    m_rainbowEffNode.SetVisible(true);
    m_rainbowEffNode.SetAni("Default Timeline", false);
    restartParticles(m_rainbowEffNode.node);
}

// Gives 0 before the pile is loaded, the same value as an empty slot.
int DVGameLayer::frontType() const { return m_gabege[0] ? m_gabege[0]->GetGabegeType() : 0; }
int DVGameLayer::frontSecondType() const { return m_gabege[0] ? m_gabege[0]->GetDoubleType() : 0; }
