#pragma once
// A banner notice of the "notification" reply on the title screen: a web page in the Java
// part's native web view over the popup's frame, with a not-today button whose mark keeps
// banner notices away for the rest of the local calendar day.
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cWebView.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class Sprite;
}

class cTitleNoticeWeb : public cPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kSourceLine = 67;

    static cTitleNoticeWeb* create();
    // Unattached, from the localized title folder + "title_ccb/title_banner.ccbi" (root class
    // "cTitleNoticeImage") with parent as owner and the page address; nullptr when the file does
    // not give the popup, or gives it without its OK or its not-today tick.
    static cTitleNoticeWeb* show(eng::Node* parent, const std::string& url);

    cTitleNoticeWeb();
    ~cTitleNoticeWeb() override;
    bool init() override;

    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    void setAnimationManager(eng::CCBAnimationManager* manager);
    int getPopupsAbove() const { return m_cover.count(); }
    eng::Sprite* getCheck() const { return mCheck; }

    // The web view over the design rectangle (29, 122, 420, 640).
    void addWeb();
    void hideWeb();
    void showWeb();
    void removeWeb();

    void onOk(eng::Ref* sender, unsigned int event);
    void onNonToday(eng::Ref* sender);
    void onPopupOpen(eng::Ref* popup);
    void onPopupClose(eng::Ref* popup);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cTitleNoticeWeb"; }

private:
    void stopObserving();

    eng::Sprite* mCheck = nullptr;                             // retained
    std::string m_url;
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    cWebViewCover m_cover;
    bool m_observing = false;
    bool m_offered = false;
    bool m_okBound = false;   // the layout's OK named "onOk"
};

class cTitleNoticeWebBuilderLoader : public eng::CustomLayerLoader<cTitleNoticeWeb> {
public:
    static cTitleNoticeWebBuilderLoader* loader();
};
