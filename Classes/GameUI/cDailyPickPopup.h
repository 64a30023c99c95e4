#pragma once
// What the three popups of the daily pick share (the step board, the roll and the result): a
// popup on the running scene read from its scene file with its own loader and the HUD as owner,
// one kept animation manager it is the delegate of, a leave through its closing timeline that
// happens at once when the file lacks that timeline, and touch dispatch switched back on when it
// leaves the scene, so no path out of a popup leaves the app without touches. The gift table
// that the roll and the result show is here too.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/platform/Log.h"

#include <string>

namespace eng {
class Sprite;
}

class cDailyPickPopup : public cPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kGiftCount = 8;
    // Every formatted text of these popups fits this buffer (63 bytes and the terminator).
    static constexpr size_t kTextBuffer = 64;
    static constexpr const char* kGiftSheet = "result_tps/dailygotcha.plist";

    // The gift table, by gift index 1 to 8: the picture's frame name, the name (the UI text with
    // its number) and the background colour class (0 blue, 1 green, 2 red). Any other index:
    // "ERROR", "ERROR" and -1 (no background changes).
    static std::string giftFrame(int gift);
    static std::string giftName(int gift);
    static int giftColour(int gift);
    // UI text n with one number, cut to the text buffer.
    static std::string formatNumber(int n, int number);

    ~cDailyPickPopup() override;

    // Retained; the popup becomes its delegate. Released when the popup leaves the scene.
    void setAnimationManager(eng::CCBAnimationManager* manager);
    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    bool isClosing() const { return m_closing; }

    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }

protected:
    // Reads the popup's scene file with loader under className and owner as the file's owner;
    // null (logged) when the file does not give a popup of kind T.
    template <class T>
    static T* loadPopup(const char* file, const char* className, eng::NodeLoader* loader, eng::Node* owner) {
        eng::CCBAnimationManager* manager = nullptr;
        T* popup = dynamic_cast<T*>(readLayout(file, owner, className, loader, &manager));
        if (!popup) {
            eng::log("[W] %s - %s gives no popup; the queue goes on without it", className, file);
            return nullptr;
        }
        popup->setAnimationManager(manager);
        return popup;
    }
    // Marks the popup closing and runs the timeline; without it the popup closes at once.
    // False when it was already closing.
    bool startExit(const char* sequence);
    // Stops every schedule and closes the popup (it may be destroyed inside).
    void finishExit();
    // Gives back the retained bound nodes; called when leaving the scene and when destroyed.
    virtual void releaseBound() = 0;

    // A packaged effect played once when effects are on; its id (0 when none played).
    static unsigned playEffectOnce(const char* name);
    // Stops the effect in id when effects are on and one was stored; id becomes 0.
    static void stopEffect(unsigned& id);
    // Shows the sprite frame of the gift picture, the missing-frame report on.
    static void showGiftFrame(eng::Sprite* sprite, int gift);
    static void setVisible(eng::Node* node, bool on) {
        if (node) node->setVisible(on);
    }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;
    bool m_closing = false;
};
