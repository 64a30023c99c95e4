#include "Classes/GameUI/cPauseLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cSoundLobby.h"

#include "engine/director/Director.h"

cPauseLayer* cPauseLayer::create() {
    auto* p = new cPauseLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPauseLayer* cPauseLayer::createCCbi(cGameUILayer* /*parent*/, bool /*flag*/) {
    cPauseLayer* p = create();
    if (!p) return nullptr;
    p->setName("pause");
    p->setParentPause(true);
    p->addBareButton("mContinue", "Continue", 240, 520, cccontrol_selector(cPauseLayer::onContinue));
    p->addBareButton("mReplay", "Replay", 240, 440, cccontrol_selector(cPauseLayer::onReplay));
    p->addBareButton("mExit", "Exit", 240, 360, cccontrol_selector(cPauseLayer::onQuit));
    p->addBareButton("mTutorial", "Tutorial", 240, 280, cccontrol_selector(cPauseLayer::onTutorial));
    return p;
}

void cPauseLayer::finish(bool charge) {
    retain();   // the HUD's reaction may drop the last other reference
    if (g_GameUILayer) g_GameUILayer->onPauseClose(charge);
    close(this);
    release();
}

void cPauseLayer::onContinue(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    finish(true);
    if (eng::Director::getInstance()->isPaused()) eng::Director::getInstance()->resume();
}

void cPauseLayer::onReplay(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    finish(true);
    if (g_GameUILayer) g_GameUILayer->setNextScene(true);
}

void cPauseLayer::onQuit(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    finish(true);
    if (g_GameUILayer) g_GameUILayer->setNextScene(false);
}

void cPauseLayer::onTutorial(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    finish(false);
    if (!g_GameUILayer) return;
    g_GameUILayer->setPauseTutorial(true);
    g_GameUILayer->showTutorial(false, false);
}
