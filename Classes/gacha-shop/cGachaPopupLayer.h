#pragma once
// What the three gacha popups (machine list, intro, draw) share: each is read from its own
// scene file with the gacha sprite sheet loaded first, keeps the file's animation manager as
// its delegate, and leaves through its "exit" timeline with touches off until it is gone.
#include "Classes/gacha-shop/cGachaParts.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/platform/Log.h"

class cGachaPopupLayer : public cPopupLayer, public eng::CCBAnimationManagerDelegate {
public:
    ~cGachaPopupLayer() override { dropAnimationManager(m_animationManager, this); }

protected:
    // The popup T read from layout with parent as the file's owner and Loader registered under
    // className; unattached, nullptr (logged) when the file does not give a T.
    template <class T, class Loader>
    static T* build(eng::Node* parent, const char* layout, const char* className) {
        gachashop::loadSpriteSheet();
        eng::CCBAnimationManager* manager = nullptr;
        auto* popup = dynamic_cast<T*>(readLayout(layout, parent, className, Loader::loader(), &manager));
        if (!popup) {
            eng::log("[W] %s - %s does not give the popup", className, layout);
            return nullptr;
        }
        keepAnimationManager(popup->m_animationManager, manager, popup);
        return popup;
    }
    // The close button: its sound, then out through "exit".
    void closeByButton();
    // The end of onExit: the manager let go, touches back on.
    void leave();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    bool m_closing = false;
};
