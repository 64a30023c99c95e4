#pragma once
// The recommender choice of a new player: the player's app friends two to a row, each with
// picture and nickname; a friend picked and confirmed is sent with "recom", whose reply pays
// the player; a reward box follows, and its OK closes the popup. Closing without a choice asks
// first. Pictures come from the profile picture store through the friend table, at most one
// download per friend while the popup lives; a download that lands after the popup has gone
// only stores the file.
#include "Classes/popup/cFriendTable.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>
#include <vector>

struct sRecommender {
    std::string userId;
    std::string second;   // stays empty
};

class cRecommenderLayer : public cPopupLayer,
                          public eng::CCBMemberVariableAssigner,
                          public eng::CCBSelectorResolver,
                          public eng::CCBAnimationManagerDelegate,
                          public cFriendTable {
public:
    static constexpr const char* kLoaderName = "cRecommenderLayer";
    static constexpr const char* kLayout = "lb_ccb/recommend_select.ccbi";
    static constexpr const char* kSlotLayout = "lb_ccb/recommend_select_cell.ccbi";
    static constexpr int kFrameTag = 20000;
    static constexpr int kSlotPictureTag = 1000;
    static constexpr int kSlotNickTag = 1001;
    static constexpr int kSlotButtonTag = 1002;
    // More friends than this make the list bounce.
    static constexpr int kBounceAbove = 8;
    // UI texts: the choice asked (nickname), its second line, the close asked, the reward
    // (nickname, coins).
    static constexpr int kTextChoice = 202;
    static constexpr int kTextChoiceNote = 203;
    static constexpr int kTextClose = 204;
    static constexpr int kTextReward = 205;

    // The friend a slot's button stands for: its slot's tag + 2 x its cell's tag; -1 outside a
    // table cell or when the index is not one of count friends.
    static int friendIndexOf(eng::Node* button, int count);

    // Built unattached; nullptr when the layout cannot be read.
    static cRecommenderLayer* show(eng::Node* owner);
    static cRecommenderLayer* create();
    ~cRecommenderLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setRemmander();
    const std::vector<sRecommender>& getRecommenders() const { return m_list; }
    const std::string& getChosen() const { return m_chosenId; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onCloseOk();
    void onRewardOk();
    void onRecommen(eng::Ref* sender, unsigned int event);
    void onRecommandOk();
    void onRecommN(eng::Node* node, void* reply);

    // --- the friend table ---
    unsigned int rowCount() const override { return static_cast<unsigned int>(m_list.size()); }
    bool rowPicture(int index, std::string& url, std::string& file) const override;
    eng::Node* createCellNode() override;
    void updateCellNode(int index, eng::Node* slot) override;
    int getCellHeight() const override { return 72; }
    int getTableHeight() const override { return 318; }
    int getTableY() const override { return 233; }
    float getCellWidth() const override { return 426; }
    float getTableX() const override { return 32; }
    int rowsPerCell() const override { return 2; }
    eng::Point rowNodePosition(int slot) const override;
    eng::Sprite* pictureSprite(eng::Node* slot) const override;

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cRecommenderLayer"; }

private:
    // The parent of the boxes and toasts: the lobby's main menu, else the current main layer.
    static eng::Node* boxParent();
    const sRecommender* entry(int index) const;

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    std::vector<sRecommender> m_list;
    std::string m_chosenId;
    int m_chosenIndex = -1;
    eng::Node* m_frame = nullptr;   // the child tagged 20000, not owned
    bool m_closing = false;
};

class cRecommenderLayerLoader : public eng::CustomLayerLoader<cRecommenderLayer> {
public:
    static cRecommenderLayerLoader* loader();
};
