#pragma once
// The bubble shooter's shell: it loads the round's HUD, lays the background, the thrower and
// the board on the HUD's main layer, shows "ready" and "go", forwards touches to the thrower
// once the round has started, and plays the round's sounds.
#include "Classes/GameUI/cRoundLayer.h"

#include <memory>

namespace eng {
class Sprite;
class Touch;
class Event;
} // namespace eng

class STGameMain;
class STPlayerLayer;
class STSound;

class STGameLayer : public cRoundLayer {
public:
    static constexpr int kTouchPriority = 0;

    static STGameLayer* create();
    ~STGameLayer() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    bool init() override;

    void ready();
    void StartReadyGameSchdule();
    void StartReadyGame();
    void go();
    void start();
    void setTouchRemoved();
    void setStart(bool started) { m_started = started; }
    bool isStarted() const { return m_started; }
    STGameMain* getMain() const { return m_main; }
    STPlayerLayer* getPlayer() const { return m_player; }
    void playEffect(int index, bool flag);
    // The music and the effect table, looked up two frames after the entry.
    void CreateSounds() override;

    const char* getClassName() const override { return "STGameLayer"; }

private:
    STGameLayer();
    void readyStep(float dt);
    void move(float dt);
    eng::Sprite* cue(const char* frame);

    STGameMain* m_main = nullptr;       // on the HUD's main layer
    STPlayerLayer* m_player = nullptr;
    std::unique_ptr<STSound> m_sound;
    bool m_started = false;
    bool m_built = false;
};
