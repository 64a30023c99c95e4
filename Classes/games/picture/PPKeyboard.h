#pragma once
// The bar of the picture quiz's three answer keys ("game_ccb/grim_keyboard.ccbi", holders of tags
// 100, 200 and 300), each with its touch and clear effects.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class PPKey;
struct sPPQuiz;

class PPKeyboard : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kKeys = 3;
    static PPKeyboard* create();
    ~PPKeyboard() override;
    void onEnter() override;
    void onExit() override;
    bool init() override { return eng::Layer::init(); }
    void completedAnimationSequenceNamed(const char*) override {}
    const char* getClassName() const override { return "PPKeyboard"; }

    // The quiz's pictures on the keys, the bar idle.
    void setAppear(const sPPQuiz& quiz);
    // The key's touch effect and its right or wrong look.
    void setTouch(int key, bool right);
    // The quiz is over: the clear effects when it ended right; the keys go idle after the delay.
    void setDisappear(bool right, float delay);
    void clearAnimation(float dt);

    PPKey* getKey(int key) const { return key >= 0 && key < kKeys ? m_keys[key] : nullptr; }
    eng::Node* getHolder(int key) const { return key >= 0 && key < kKeys ? m_holders[key] : nullptr; }
    const sCCBINode& getNode() const { return m_node; }
    const sCCBINode& getClearEffect(int key) const { return m_clearEffects[key]; }
    const sCCBINode& getTouchEffect(int key) const { return m_touchEffects[key]; }
    // The keys' effects follow a few a frame behind the ready screen; a key's first press or
    // a quiz's first clear makes any left.
    void ensureEffects();
    int effectsMade() const { return m_effectsMade; }
    static constexpr int kEffects = 2 * kKeys;

private:
    bool makeNextEffect();

    sCCBINode m_node;
    sCCBINode m_clearEffects[kKeys];
    sCCBINode m_touchEffects[kKeys];
    eng::Node* m_holders[kKeys] = {};
    PPKey* m_keys[kKeys] = {};
    int m_effectsMade = 0;
};
