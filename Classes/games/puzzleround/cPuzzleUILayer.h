#pragma once
// What the controllers of the turn-based puzzle games share: the round HUD, the ready and go
// cues and the round state they lead to, the fever level with its HUD modes, the music, the
// effect table (every table starts with ready, go and the last count) and the last-count cue.
// A game's controller adds its background, its board and its pop-ups, and answers the hooks.
#include "engine/node/Layer.h"

class cGameUILayer;

namespace eng {
class Sprite;
}

class cPuzzleUILayer : public eng::Layer {
public:
    enum State { kReady = 0, kGo, kStart, kPlaying, kOver };
    enum SharedSound { kSndReady = 0, kSndGo = 1, kSndLastCount = 2 };

    ~cPuzzleUILayer() override;

    // 0 ready (touches off, the ready cue), 1 go, 2 play starts (music, the game's startPlay),
    // 3 playing, 4 over (music off).
    void setGameState(int state);
    void setGameStateBySender(eng::Node* node, void* state);
    int getGameState() const { return m_gameState; }

    // 0 normal, 1 to 3 the fever levels the HUD shows as its modes 0 to 2; reaching level 1 marks
    // the game's tutorial not to show next time.
    void setFeverState(int level);
    void setExtendedFever(int level) { m_feverLevel = level; }
    int getFeverState() const { return m_feverLevel; }

    void PlayBGM();
    void playSound(int i, int value);
    // The last-count effect, once for the controller's life (an extended round does not replay it).
    void playSoundCount();

protected:
    // The HUD (z 1), the music, the effect table and the volumes, then the go and ready cues.
    void initRound(const char* const* sounds, int count);

    virtual int gameType() const = 0;
    // After "go": the board finished, the game layer's startGame.
    virtual void startPlay() = 0;
    // The game layer's needed clears for the level.
    virtual void setNeededClears(int level) = 0;
    // Where the fever mode's text shows.
    virtual eng::Point feverTextAt() const = 0;
    // After a level was set through setFeverState.
    virtual void onFeverLevel(int) {}

    int m_feverLevel = 0;
    int m_gameState = kReady;
    eng::Sprite* m_readySprite = nullptr;   // children
    eng::Sprite* m_goSprite = nullptr;
    bool m_countSoundPlayed = false;
    cGameUILayer* m_hud = nullptr;           // a child
};
