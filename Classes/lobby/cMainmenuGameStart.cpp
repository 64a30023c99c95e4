// The main menu's game start: the start animation on item selection, the loading image, and the
// round's scene handed to the engine's delayed scene change. The game type picks the scene class
// through one fixed table.
#include "Classes/lobby/cMainmenuLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/data/cAccount.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/lobby/cEndAniDelegate.h"
#include "Classes/popup/cHintLayer.h"

#include "Classes/Flipper/FPGameScene.h"
#include "Classes/Flyzunk/FLYGameScene.h"
#include "Classes/Jumper/JPGameScene.h"
#include "Classes/Math/MTGameScene.h"
#include "Classes/Typing/TPGameScene.h"
#include "Classes/cardZunk/CPScene.h"
#include "Classes/crossZunk/CRScene.h"
#include "Classes/cuttingZunk/CUTScene.h"
#include "Classes/divideZunk/DVScene.h"
#include "Classes/games/basket/BKScene.h"
#include "Classes/games/batting/BAH2Scene.h"
#include "Classes/games/breakout/HelloWorldScene.h"
#include "Classes/games/breakout2/KP2HelloWorldScene.h"
#include "Classes/games/bubble/STGameScene.h"
#include "Classes/games/bubblepit/PDGameScene.h"
#include "Classes/games/cannon/CNGameScene.h"
#include "Classes/games/cardslide/COPScene.h"
#include "Classes/games/chain/ZMGameScene.h"
#include "Classes/games/chain2/ZM2GameScene.h"
#include "Classes/games/connect/cSzechwanScene.h"
#include "Classes/games/dodgeball/FGScene.h"
#include "Classes/games/escape/ESScene.h"
#include "Classes/games/flow/cFlowScene.h"
#include "Classes/games/heading/HDScene.h"
#include "Classes/games/match3/cM32Scene.h"
#include "Classes/games/memory/cSEQScene.h"
#include "Classes/games/picture/PPGameScene.h"
#include "Classes/games/rhythm/PTRGameScene.h"
#include "Classes/games/stones/LPGameScene.h"
#include "Classes/games/tapgroup/BPGameScene.h"
#include "Classes/games/touch/cmGameScene.h"
#include "Classes/games/tower/cTWScene.h"
#include "Classes/games/hidden/HIScene.h"
#include "Classes/games/watertank/WAPScene.h"
#include "Classes/games/whackamole/cMOPScene.h"
#include "Classes/ladderZunk/LDScene.h"
#include "Classes/numberZunk/NBScene.h"
#include "Classes/targetZunk/TGPScene.h"
#include "Classes/tfoZunk/TFOScene.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/touch/TouchDispatcher.h"

namespace {
// Gives each scene class's own create() one common function type, so that unrelated classes fit
// into a single table. The result comes back as the base pointer, null included.
template <class T>
eng::Scene* makeScene() {
    return T::create();
}

typedef cMainmenuLayer::SceneMaker SceneMaker;

// By game type 1 to 40; types 7 and 11 have no scene.
const SceneMaker kScenes[40] = {
    makeScene<cmGameScene>,        makeScene<PTRGameScene>, makeScene<HelloWorldScene>,    makeScene<JPGameScene>,
    makeScene<CNGameScene>,        makeScene<STGameScene>,  nullptr,                       makeScene<TPGameScene>,
    makeScene<cSEQScene>,          makeScene<FPGameScene>,  nullptr,                       makeScene<ZMGameScene>,
    makeScene<cTWScene>,           makeScene<BPGameScene>,  makeScene<CPScene>,            makeScene<MTGameScene>,
    makeScene<CUTScene>,           makeScene<PPGameScene>,  makeScene<NBScene>,            makeScene<LPGameScene>,
    makeScene<TGPScene>,           makeScene<DVScene>,      makeScene<PDGameScene>,        makeScene<cFlowScene>,
    makeScene<CRScene>,            makeScene<TFOScene>,     makeScene<BAH2Scene>,          makeScene<LDScene>,
    makeScene<KP2HelloWorldScene>, makeScene<COPScene>,     makeScene<ZM2GameScene>,       makeScene<BKScene>,
    makeScene<cM32Scene>,          makeScene<cMOPScene>,    makeScene<ESScene>,            makeScene<WAPScene>,
    makeScene<HDScene>,            makeScene<FGScene>,      makeScene<FLYGameScene>,       makeScene<cSzechwanScene>,
};

// Static storage starts as all null, so each type uses the fixed table until overrideGameScene
// fills its entry. The entries outlast any one main menu.
SceneMaker s_overrides[40] = {};

// Acts on the director's dispatcher, so it stops or restores touches for the whole screen and not
// just for this layer.
void setTouchDispatch(bool on) { eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on); }
} // namespace

// Types count from 1 and the tables from 0, so type 16 reads entry 15. Type 7 reads the empty
// entry 6 and gives null, as does a number outside 1 to 40; the caller must handle null.
eng::Scene* cMainmenuLayer::createGameScene(int type) {
    if (type < 1 || type > 40) return nullptr;
    // An override wins over the fixed entry and can give a scene to a type that has none, such as
    // 7. Its result is final: if it returns null, the fixed table isn't tried.
    if (SceneMaker maker = s_overrides[type - 1]) return maker();
    return kScenes[type - 1] ? kScenes[type - 1]() : nullptr;
}

// Checks the same two tables as createGameScene but builds nothing. True means that a maker
// exists, not that its create() will succeed.
bool cMainmenuLayer::hasGameScene(int type) {
    if (type < 1 || type > 40) return false;
    return s_overrides[type - 1] != nullptr || kScenes[type - 1] != nullptr;
}

// Passing null takes the override out again and brings the fixed entry back. A type out of range
// is ignored.
void cMainmenuLayer::overrideGameScene(int type, SceneMaker maker) {
    if (type >= 1 && type <= 40) s_overrides[type - 1] = maker;
}

// Input is locked before anything else, so a second tap or the back key can't interfere while the
// start is under way. Touches come back in gameStart; the back key comes back only if no scene was
// found.
void cMainmenuLayer::replaceGameScene(bool /*challenge*/) {
    setTouchDispatch(false);
    setEnableBackKey(false);
    if (m_challengeLayer) m_challengeLayer->setVisible(false);
    if (!m_itemSelect) {
        // Without item selection there is nothing to animate; the round still starts.
        showLoading();
        return;
    }
    const int magic = g_Account.getLineMagicItemCode();
    // One animation carries the end delegate in either case. With a magic item the foot stamp
    // plays without one and the item's animation gets it; giving it to both would report the end
    // twice.
    if (magic != 0) {
        m_itemSelect->playFootStamp(nullptr);
        m_itemSelect->playnMagicItemAni(magic, cEndAniDelegate::create());
    } else if (!m_itemSelect->playFootStamp(cEndAniDelegate::create())) {
        showLoading();
    }
}

// The scene is built later, in gameStart, so the image goes up first and the timer leaves it time
// on screen before that work begins.
void cMainmenuLayer::showLoading() {
    cAsynLoad::sharedAsynLoad()->showLoadingImage();
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cMainmenuLayer::gameStart), kGameStartDelay);
}

// Reads the game type now, when the delay is over, not when the start was requested. The director
// gets the finished scene and swaps it in after kSceneChangeFrames, so this layer is still running
// when the method returns.
void cMainmenuLayer::gameStart(float) {
    g_Account.setGameStartRetry(false);
    if (eng::Scene* scene = createGameScene(getGameType()))
        eng::Director::getInstance()->replaceSceneAfterFrames(scene, kSceneChangeFrames);
    else
        recoverFromMissingScene();
    // Runs whether or not a scene was made. After recoverFromMissingScene the lobby stays on
    // screen and would otherwise ignore touches.
    setTouchDispatch(true);
}

// A type without a scene must not leave the lobby covered and deaf to the back key.
void cMainmenuLayer::recoverFromMissingScene() {
    eng::log("[W] cMainmenuLayer - game type %d has no scene", getGameType());
    removeLoading(0);
    setEnableBackKey(true);
    cHintLayer::show(this, VUMPString::Get(cItemSelectLayer::kTextNoScene));
}

// Follows the same two steps as showLoading, but its timer ends in BonusGameStart and no item
// animation comes before it.
void cMainmenuLayer::showBonusGameLoading() {
    cAsynLoad::sharedAsynLoad()->showLoadingImage();
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cMainmenuLayer::BonusGameStart), kGameStartDelay);
}

// The bonus round has one fixed scene, which isn't in the table, so neither the selected game type
// nor an override affects it.
void cMainmenuLayer::BonusGameStart(float) {
    if (eng::Scene* scene = HIScene::create())
        eng::Director::getInstance()->replaceSceneAfterFrames(scene, kSceneChangeFrames);
    setTouchDispatch(true);
}
