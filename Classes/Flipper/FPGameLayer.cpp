/*
 * Builds the trampoline screen on entry and then passes frames, touches and sounds between the
 * engine, the round and the HUD. The order of building matters: the HUD comes first, the round is
 * added inside the HUD's main layer, and the round's Create then finds both through its parents
 * and g_GameUILayer. m_built records whether all of that worked, and frames and touches reach the
 * round only when it did.
 */
#include "Classes/Flipper/FPGameLayer.h"

#include "Classes/Flipper/FPGameMain.h"
#include "Classes/Flipper/FPTuning.h"
#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/director/Director.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <string>

namespace {
// The position is the index used by PlaySFX and by the round's kSnd values, so entries must keep
// their order. Index 22, the last, is the music: getSoundName accepts it, while PlaySFX and the
// effect preload stop at 21.
const char* const kSounds[FPGameLayer::kEffectCount + 1] = {
    "E_MISS",         "good",           "Pang-01",        "Pang-02",       "Pang-03",       "Pang-04",
    "Pang-05",        "Pang-06",        "Pang-07",        "Pang-08",       "Pang-fever",    "Pang-fever_02",
    "Pang-fever_03",  "E_READY",        "E_GO",           "E_GAMEOVER",    "E_LAST_COUNT",  "E_OBSTACLE_COL",
    "E_GOOD_JUMP_01", "E_GOOD_JUMP_02", "E_GOOD_JUMP_03", "E_BAD",         "B_GAME_NORMAL"};

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

const char* FPGameLayer::getSoundName(int index) {
    return index >= 0 && index <= kEffectCount ? kSounds[index] : nullptr;
}

FPGameLayer* FPGameLayer::create() {
    auto* layer = new FPGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

FPGameLayer::~FPGameLayer() {
    // Cleared only while it still points to this shell's HUD, so a shell that has already
    // published its own keeps it.
    if (g_GameUILayer == m_ui) g_GameUILayer = nullptr;
}

bool FPGameLayer::init() {
    if (!cRoundLayer::init()) return false;
    eng::Director::getInstance()->setMultiTouch(true);
    return true;
}

void FPGameLayer::onEnter() {
    cRoundLayer::onEnter();
    m_ui = dynamic_cast<cGameUILayer*>(g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                                               cGameUILayerBuilderLoader::loader()));
    // Published and added as a child before CreateBase, because the round's Create sets the score
    // through the global and looks for this shell by climbing its parents.
    g_GameUILayer = m_ui;
    if (m_ui) {
        addChild(m_ui);
        m_ui->setNextGoalScore(g_GameScoreRank.getBestScore());
    }
    m_built = CreateBase();
    // Past the frame after entry, which opens the item offer.
    scheduleSoundsLater();
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    schedule(static_cast<eng::SEL_SCHEDULE>(&FPGameLayer::FrameMove), 0);
    // Without its tuning the round has no pads to bounce on.
    if (!m_built) refuseRound((std::string("the trampoline round cannot be built without ") + fptuning::kFile).c_str());
}

void FPGameLayer::onExit() {
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    cSound::unloadEffect();
    cRoundLayer::onExit();
}

void FPGameLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

bool FPGameLayer::CreateBase() {
    eng::Node* mainNode = m_ui ? m_ui->getMainLayer() : nullptr;
    if (!mainNode) return false;   // the HUD file is missing or broken: logged by the reader
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    frames->addSpriteFramesWithFile("game_tps/bangbang.plist");
    m_bg = g_CCBIDataManager.load("game_ccb/bangbang_bg.ccbi", this);
    if (m_bg) {
        mainNode->addChild(m_bg);
        m_bg->setPositionY(kBackgroundY);
    }
    m_gameMain = FPGameMain::create();
    // The round must have its parent before Create, which takes the distance between the side
    // walls from the parent's content size.
    if (!m_gameMain) return false;
    mainNode->addChild(m_gameMain);
    return m_gameMain->Create();
}

void FPGameLayer::CreateSounds() {
    cSound::setVolume(0.5f, 0.99f);
    cSound::preloadBackgroundMusic(getMusicName());
    cSound::preloadEffect(kSounds, kEffectCount);
}

void FPGameLayer::FrameMove(float dt) {
    // A round whose Create failed still exists as a child, so the pointer alone does not show that
    // it can run.
    if (m_gameMain && m_built) m_gameMain->FrameMove(dt);
}

bool FPGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event* event) {
    return m_gameMain && m_built ? m_gameMain->ccTouchBegan(touch, event) : false;
}

void FPGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (m_gameMain && m_built) m_gameMain->ccTouchEnded(touch, event);
}

void FPGameLayer::PlaySFX(int index, int flag) {
    if (index < 0 || index >= kEffectCount) return;
    // Loading was put off at entry by scheduleSoundsLater, so a sound wanted early has to ask for
    // it first.
    EnsureSounds();
    cSound::playEffect(index, false, flag);
}

void FPGameLayer::PlayBGM() {
    EnsureSounds();
    cSound::playBackgroundMusic(true);
}

void FPGameLayer::TimeOut(unsigned score) {
    cSound::stopBackgroundMusic(true);
    if (m_ui) m_ui->gameOver(kGameType, score);
}

void FPGameLayer::setFeverZero() {
    if (m_ui) m_ui->setFeverZero();
}

void FPGameLayer::setMissUiPos(const eng::Point& point) {
    if (m_ui) m_ui->setMissUiPos(point);
}

void FPGameLayer::showShield() {
    // Centred, a little above a quarter of the height: a window of 480 by 800 gives the point
    // (240, 215).
    if (m_ui) m_ui->showShield(eng::Point(winSize().width / 2, winSize().height / 4 + 15));
}
