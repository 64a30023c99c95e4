/*
 * Leads a round from the ready cue to play and to its end, and passes fever levels and sounds on
 * to the HUD and the sound player. initRound prepares the HUD, sounds and cues; setGameState then
 * chains kReady, kGo and kStart by giving each cue the next state as its callback. The game layer
 * reports back through setFeverState, playSoundCount and the state kOver.
 */
#include "Classes/games/puzzleround/cPuzzleUILayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundCue.h"
#include "Classes/GameUI/cRoundHud.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cSetting.h"

#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"

#include <cstdint>

cPuzzleUILayer::~cPuzzleUILayer() {
    // The global is cleared only while it still points at this round's HUD, so one set by a later
    // round survives.
    if (g_GameUILayer == m_hud) g_GameUILayer = nullptr;
}

void cPuzzleUILayer::initRound(const char* const* sounds, int count) {
    m_hud = loadRoundHud(this, getClassName());
    if (m_hud) reorderChild(m_hud, 1);
    cSound::preloadBackgroundMusic("B_GAME_NORMAL");
    cSound::preloadEffect(sounds, count);
    cSound::setVolume(1.5f, 0.8f);
    m_goSprite = cRoundCue::make(this, "go.png");
    m_readySprite = cRoundCue::make(this, "ready.png");
    // Set directly, not through setGameState, so the ready cue does not start yet.
    m_gameState = kReady;
}

void cPuzzleUILayer::setGameStateBySender(eng::Node*, void* state) {
    // The state number travels in the pointer value itself; the pointer must never be followed.
    setGameState(static_cast<int>(reinterpret_cast<intptr_t>(state)));
}

void cPuzzleUILayer::setGameState(int state) {
    m_gameState = state;
    const auto next = static_cast<eng::SEL_CallFuncND>(&cPuzzleUILayer::setGameStateBySender);
    switch (state) {
    case kReady:
        playSound(kSndReady, 1);
        setTouchEnabled(false);
        eng::Director::getInstance()->setMultiTouch(false);
        cRoundCue::run(m_readySprite, this, next, reinterpret_cast<void*>(intptr_t{kGo}));
        break;
    case kGo:
        playSound(kSndGo, 1);
        cRoundCue::run(m_goSprite, this, next, reinterpret_cast<void*>(intptr_t{kStart}));
        break;
    case kStart:
        if (m_readySprite) m_readySprite->setVisible(false);
        if (m_goSprite) m_goSprite->setVisible(false);
        // The nested call stores kPlaying first, so startPlay already finds the round in play.
        setGameState(kPlaying);
        PlayBGM();
        startPlay();
        break;
    case kOver:
        cSound::stopBackgroundMusic();
        break;
    default:
        break;
    }
}

void cPuzzleUILayer::setFeverState(int level) {
    switch (level) {
    case 0:
        m_feverLevel = 0;
        setNeededClears(0);
        if (g_GameUILayer) {
            g_GameUILayer->setFeverMode(3, true);
            g_GameUILayer->setFeverZero();
        }
        break;
    case 1:
    case 2:
    case 3:
        if (level == 1) g_Setting.setHideTutorialWhenNextPlay(gameType());
        // Called while m_feverLevel still holds the old level; in case 0 the level changes first.
        setNeededClears(level);
        m_feverLevel = level;
        if (g_GameUILayer) {
            // HUD modes count from 0, so level 1 is mode 0 and mode 3 stands for no fever.
            g_GameUILayer->setFeverMode(level - 1, true);
            g_GameUILayer->setFeverModeText(level - 1, feverTextAt());
            // The last level has no bar of its own, so the third bar is shown full.
            if (level == 3) g_GameUILayer->setFeverPercent(100, 2);
        }
        break;
    default:
        // Returns before onFeverLevel, so a game never hears of a level outside 0 to 3.
        return;
    }
    onFeverLevel(level);
}

void cPuzzleUILayer::PlayBGM() { cSound::playBackgroundMusic(true); }

void cPuzzleUILayer::playSound(int i, int value) { cSound::playEffect(i, false, value); }

void cPuzzleUILayer::playSoundCount() {
    // Guards against stopping the music and playing the count sound a second time.
    if (m_countSoundPlayed) return;
    m_countSoundPlayed = true;
    cSound::stopBackgroundMusic();
    playSound(kSndLastCount, 2);
}
