#pragma once
// The item of the act in progress, shown under the cat: dropped on the cat or rubbed over it,
// as the act says. The play layer places and moves it and decides when the act is done; the
// object shows the act's picture, keeps how it is handled and runs its timelines.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class CAREObject : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static const int kItemSpriteTag = 1000;

    static CAREObject* create();
    ~CAREObject() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    void setAppear(int group, int act);
    void setDisappear();
    void setAnimation(const char* name) { m_item.SetAni(name, false); }
    void setPick(bool pick) { m_pick = pick; }
    bool isDrag() const { return m_drag; }
    bool isPickable() const { return !m_drag && !m_pick; }
    bool isPicked() const { return m_pick && !m_drag; }
    eng::Sprite* getItemSprite() const { return m_sprite; }
    const char* getClassName() const override { return "CAREObject"; }

private:
    CAREObject() = default;
    sCCBINode m_item;
    eng::Sprite* m_sprite = nullptr;   // not owned: a descendant of the item node
    bool m_drag = false;
    bool m_pick = false;
};
