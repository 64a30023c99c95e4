#pragma once
// The regular event's object view: a modal popup showing only the collectable object at one of
// six places. A tap sends the find ("event" of type "regular-event" with the kind index as
// "objectNum"); touches stay off and a waiting overlay covers the view until the reply (the
// request's own overlay covers the main layer). A failed find leaves the object tappable; a
// successful one is handed to the controller, which closes the view. There is no close button.
#include "Classes/popup/cRegularSpecialPopup.h"

class cRegularSpecialGuidePopupLayer : public cRegularSpecialPopup {
public:
    static constexpr const char* kLoaderName = "xMasEvnetLayer";
    static constexpr const char* kEntrySound = "E_TREEITEM_07";

    // Built unattached with owner as the layout's owner; nullptr when the layout cannot be read.
    static cRegularSpecialGuidePopupLayer* show(eng::Ref* owner, cRegularSpecialEventLayer* controller, const std::string& file);
    static cRegularSpecialGuidePopupLayer* create() { return make<cRegularSpecialGuidePopupLayer>(); }

    void onEnter() override;
    void onExit() override;
    void setAni(const char* name);
    void onClosed();
    void onStuffCop(eng::Ref* sender, unsigned int event);
    void rewardStuffN(eng::Node* node, void* reply);
    bool isPressed() const { return m_isPressed; }

    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char*) override {}
    const char* getClassName() const override { return "cRegularSpecialGuidePopupLayer"; }

private:
    bool m_isPressed = false;
};
