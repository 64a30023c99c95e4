#pragma once
// One of the five capsules of the draw popup. A touch-down on a selectable capsule plays one of
// four cat voices and its "touch" timeline; a touch-up inside chooses it. Once opened (state 1)
// taps are ignored until the popup resets it for the next draw.
#include "engine/node/Layer.h"

namespace eng {
class CCBAnimationManager;
class ControlButton;
class Sprite;
class SpriteFrame;
}
class cGachaOpenLayer;

class cGachaCapsule : public eng::Layer {
public:
    static constexpr const char* kLayout = "lb_ccb/newgotcha_capsule.ccbi";
    enum { kTagBottom = 101, kTagButton = 102, kTagItem1 = 103, kTagItem2 = 104 };
    enum { kStateSelectable = 0, kStateOpened = 1 };
    static constexpr const char* kTouchVoices[4] = {"V_CAT_5", "V_CAT_6", "V_CAT_8", "V_CAT_9"};

    static cGachaCapsule* create();
    ~cGachaCapsule() override;
    bool init() override;

    void setIndex(int index) { m_index = index; }
    int getIndex() const { return m_index; }
    void setMainLayer(cGachaOpenLayer* layer) { m_mainLayer = layer; }
    void setState(int state) { m_state = state; }
    int getState() const { return m_state; }
    // Runs the capsule timeline of that name when there is a manager.
    void setAnimation(const char* name);
    // Both prize sprites show the frame when there is one.
    void setImage(eng::SpriteFrame* frame);
    // Opened at once; its "touched_sub_fade_in" follows after delay seconds.
    void setOpenUnselect(float delay);
    void scheduleSubFadeIn(float dt);

    void onTouch(eng::Ref* sender, unsigned int event);
    void onSelect(eng::Ref* sender, unsigned int event);

    eng::ControlButton* getButton() const { return m_button; }
    eng::Sprite* getItemImage() const { return m_itemImage1; }
    eng::Sprite* getBottomImage() const { return m_bottomImage; }

    void onEnter() override;
    void onExit() override;
    const char* getClassName() const override { return "cGachaCapsule"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until onExit
    eng::ControlButton* m_button = nullptr;                    // parts of m_rootNode's tree
    eng::Sprite* m_bottomImage = nullptr;
    eng::Sprite* m_itemImage1 = nullptr;
    eng::Sprite* m_itemImage2 = nullptr;
    eng::Node* m_rootNode = nullptr;
    cGachaOpenLayer* m_mainLayer = nullptr;                    // not retained
    int m_index = 0;
    int m_state = kStateSelectable;
};
