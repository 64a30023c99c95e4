#pragma once
// One trampoline pad: a static Box2D box the character lands on, the trampoline art, the button
// art that shows pressed while a finger is down, and the sensitive box above the pad surface in
// which the round judges a tap. A tap anywhere in the pad's screen column is the pad's.
#include "engine/base/Geometry.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/node/Layer.h"

#include <box2d/box2d.h>

class FPButtonLayer;

class FPLaunch : public eng::Layer,
                 public eng::CCBMemberVariableAssigner,
                 public eng::CCBSelectorResolver,
                 public eng::CCBAnimationManagerDelegate {
public:
    enum { kAniIdle = 0, kAniTouch = 1, kAniAim = 2 };
    static constexpr float kSize = 120;
    static constexpr float kRearm = 0.1f;
    static const char* const ANI_NAMES[3];

    static FPLaunch* create();
    ~FPLaunch() override;
    bool init() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch*, eng::Event*) override {}
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char*) override { m_ani = kAniIdle; }

    void setPos(const eng::Point& point);
    void setEnable(bool on) { m_isEnabled = on; }
    bool isEnable() const { return m_isEnabled; }
    void setIndex(int i) { m_index = i; }
    int getIndex() const { return m_index; }
    int getAni() const { return m_ani; }
    void setAnimation(int i);
    void setDown(bool down);
    // Whether the world point lies in the sensitive box (no lower bound); the accuracy is then
    // 0 at the box top, 1 at the pad surface and above 1 below it.
    bool getAccuracy(float* accuracy, const eng::Point& worldPoint) const;
    // Whether a touch at this x (the pad's parent space) lies in the pad's column.
    bool isInColumn(float x) const;

    const eng::Rect& getAccuracyBox() const { return m_accuracyBox; }
    b2Body* getBody() const { return m_body; }
    FPButtonLayer* getButton() const { return m_button; }
    eng::Node* getTrampoline() const { return m_trampoline; }
    const char* getClassName() const override { return "FPLaunch"; }

private:
    void enableLater(float) { m_isEnabled = true; }

    bool m_isEnabled = true;
    int m_index = 0;
    eng::Rect m_accuracyBox;
    b2Body* m_body = nullptr;                         // owned by the world, destroyed on exit
    eng::Node* m_trampoline = nullptr;                // a child
    eng::CCBAnimationManager* m_trampolineAnim = nullptr;   // retained
    FPButtonLayer* m_button = nullptr;                // a child
    eng::CCBAnimationManager* m_buttonAnim = nullptr;       // retained
    int m_ani = kAniIdle;
};
