#pragma once
// One bubble place of the rhythm stage: a cat in a bubble, pink for a left beat and blue for a
// right one, that pops up when a beat is played or answered, shows as a hint, escapes with a
// small explosion when a turn is answered, or shrinks away; "downscale" (and "rythme_hint", as
// the scene files have always spelt it) hide the place when they end.
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class PTRBeat : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static PTRBeat* create();
    ~PTRBeat() override;
    void onExit() override;

    // Builds the place's bubble scenes (once; later calls do nothing); true. The stage builds
    // them behind the ready screen, and a place asked to show anything first builds its own.
    bool Create();
    bool isBuilt() const { return m_built; }
    eng::Node* CreateCCBNode(const char* file, eng::CCBAnimationManager*& manager);
    // -1 hides the place; 0 pops the pink bubble up, any other kind the blue one.
    void Show(int kind);
    void Hint(int kind);
    void ReleaseBubble();
    void DestroyBubble();
    // The kind shown (0 pink, 1 blue), -1 when the place is hidden.
    int shownKind() const;

    eng::Node* getPinkNode() const { return m_pinkNode; }
    eng::Node* getBlueNode() const { return m_blueNode; }
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "PTRBeat"; }

private:
    void pop(int kind, const char* sequence);

    eng::Node* m_pinkNode = nullptr;
    eng::Node* m_blueNode = nullptr;
    eng::CCBAnimationManager* m_pinkManager = nullptr;
    eng::CCBAnimationManager* m_blueManager = nullptr;
    eng::CCBAnimationManager* m_pinkEscapeManager = nullptr;
    eng::CCBAnimationManager* m_blueEscapeManager = nullptr;
    eng::Node* m_explosionNode = nullptr;
    eng::CCBAnimationManager* m_explosionManager = nullptr;
    bool m_built = false;
};
