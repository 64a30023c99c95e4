#pragma once
// The lobby's page popup, one layout for two kinds of page: a web page in the Java part's
// native web view laid over the popup's frame (type 1), or the account's announcement text in
// a scrollable table (type 2). Both carry the hide-today tick box; a web page hides its view
// while popups opened after it are up.
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cWebView.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class ControlButton;
class LabelTTF;
class Sprite;
} // namespace eng

class cNoticePopupTable;

class cEulaLayer : public cPopupLayer,
                   public eng::CCBMemberVariableAssigner,
                   public eng::CCBSelectorResolver,
                   public eng::CCBAnimationManagerDelegate {
public:
    enum eTYPE { TYPE_WEB = 1, TYPE_NOTICE = 2 };
    static constexpr int kTextHideToday = 165;

    static cEulaLayer* create();
    // The page popup of the type, unattached (the localized title folder +
    // "title_ccb/noticepopup.ccbi" through the scene-file cache's direct load, owner as the
    // file's owner); nullptr when the file does not give the popup.
    static cEulaLayer* loadWebNotice(eng::Node* owner, int type);
    // The notice-text page with its table (none for an empty text), unattached.
    static cEulaLayer* loadNotice(eng::Node* owner, const std::string& text);

    cEulaLayer();
    ~cEulaLayer() override;
    bool init() override;

    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    void setType(int type) { m_type = type; }
    bool IsType(int type) const { return m_type == type; }
    bool IsWeb() const { return m_type == TYPE_WEB; }
    void setTable(cNoticePopupTable* table) { m_table = table; }
    cNoticePopupTable* getTable() const { return m_table; }
    void setAnimationMgr(eng::CCBAnimationManager* manager);
    // The design rectangle of the web view, in device pixels (top-left origin).
    static eng::Rect getRect();
    int getPopupsAbove() const { return m_cover.count(); }

    void onAgree(eng::Ref* sender);
    void onOk(eng::Ref* sender, unsigned int event);
    void keyBackClicked() override;
    void onPopupOpen(eng::Ref* popup);
    void onPopupClose(eng::Ref* popup);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cEulaLayer"; }

private:
    static cEulaLayer* load(eng::Node* owner);
    void reportMissingMembers() const;
    void showWebView();
    void addNoticeView(const std::string& url, const eng::Rect& rect);
    void introEnded();
    void stopObserving();

    cNoticePopupTable* m_table = nullptr;                      // a child of the popup, or none
    eng::ControlButton* mOk = nullptr;                         // retained
    eng::Sprite* mAgree = nullptr;                             // retained
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelTTF* mAgreeText = nullptr;                       // retained
    eng::LabelTTF* mAgreeTextUnder = nullptr;                  // retained
    std::string m_url;
    int m_type = TYPE_NOTICE;
    cWebViewCover m_cover;
    bool m_observing = false;
    unsigned m_offered = 0;   // which of the four members the layout offered
};

class cEulaLayerLoader : public eng::CustomLayerLoader<cEulaLayer> {
public:
    static cEulaLayerLoader* loader();
};
