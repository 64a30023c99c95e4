#pragma once
// The rhythm game's stage: the dog who plays a pattern and the cat (the player's character)
// who answers it, the bar with eight bubble places for each and foot marks under the dog's,
// the fever glow and the two answer buttons. It is the cat's turn exactly when the left button
// is enabled.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class PTRActor;
class PTRBeat;
class PTRButton;

class PTRNote : public eng::Layer {
public:
    static constexpr int kPlaces = 8;
    static constexpr int kSpacing = 54;

    static PTRNote* create();
    virtual bool Create();
    virtual void CreateActor();

    void TurnShift();
    bool IsMyTurn() const;
    void SetupDogBeats(int count);
    void SetupCatBeats(int count);
    void ShowBeat(int index, int kind);
    void ShowHint(int index, int kind);
    eng::Point GetBeatPosition(int index) const;
    void ResetBeats();
    void ReleaseBubbles();
    void DestroyBubbles();
    void ShowFever(bool show);
    void SetCatAnimation(const char* name);
    void onButtonPressed(int kind);
    void onButtonReleased();
    // The first place's x for a row of count beats.
    static int firstX(int count);

    PTRActor* getDog() const { return m_dog; }
    PTRActor* getCat() const { return m_cat; }
    PTRBeat* getDogBeat(int i) const { return i >= 0 && i < kPlaces ? m_dogBeats[i] : nullptr; }
    PTRBeat* getCatBeat(int i) const { return i >= 0 && i < kPlaces ? m_catBeats[i] : nullptr; }
    eng::Sprite* getFoot(int i) const { return i >= 0 && i < kPlaces ? m_feet[i] : nullptr; }
    eng::Sprite* getFeverSprite() const { return m_feverSprite; }
    PTRButton* getButton(int kind) const { return kind == 0 ? m_leftButton : m_rightButton; }
    const char* getClassName() const override { return "PTRNote"; }

private:
    PTRActor* m_dog = nullptr;
    PTRActor* m_cat = nullptr;
    eng::Sprite* m_feverSprite = nullptr;
    eng::Sprite* m_feet[kPlaces] = {};
    PTRBeat* m_dogBeats[kPlaces] = {};
    PTRBeat* m_catBeats[kPlaces] = {};
    PTRButton* m_leftButton = nullptr;
    PTRButton* m_rightButton = nullptr;
};
