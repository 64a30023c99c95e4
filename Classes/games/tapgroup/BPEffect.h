#pragma once
// The extinction effect of one board cell: the burst in the colour of the cat taken there. The
// 42 effects are made once per layer and only shown and hidden; each loads its scene behind the
// ready screen, or at its first burst.
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class BPEffect : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr float kShowTime = 0.5f;
    static BPEffect* create();
    ~BPEffect() override { destroy(); }
    void onExit() override;
    // Loads the burst's scene (once) and hides the effect.
    void load();
    bool isLoaded() const { return m_loaded; }
    // The type's burst (colours only; a special block's cell stays hidden), hidden 0.5 s later.
    void playEffect(int type);
    void hideEffect(float dt);
    void destroy();
    // The cell effect's end once out of play: its scene, then the reference its board held
    // (a cPoolRelease letGo).
    static void letGo(eng::Node* effect);
    eng::Node* getRoot() const { return m_root; }
    void completedAnimationSequenceNamed(const char*) override {}
    const char* getClassName() const override { return "BPEffect"; }

private:
    eng::Node* m_root = nullptr;                       // a child
    eng::CCBAnimationManager* m_animation = nullptr;   // retained
    bool m_loaded = false;
};
