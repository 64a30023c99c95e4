#pragma once
// The daily points popup, opened from the home panel's points bar. The day's points fill a bar
// toward the day's maximum; every 100 points not yet spent are a box that "event" of type
// "dailypoint-openbox" opens for coins, which the gift notice shows. The bar is drawn once, when
// the popup is built; the box count and the texts follow every reply.
//
// The rules are static so the home panel and later event screens count boxes and fill bars the
// same way: percentOf, boxCount, barText and makeBar.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class LabelBMFont;
class LabelTTF;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
} // namespace eng

class cMileageLayer : public cPopupLayer,
                      public eng::CCBMemberVariableAssigner,
                      public eng::CCBSelectorResolver,
                      public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/zunkmileage.ccbi";
    static constexpr const char* kCellLayout = "lb_ccb/pointcell.ccbi";
    static constexpr const char* kLoaderName = "cMileageLayer";
    static constexpr const char* kBarFrame = "lb_point_bar02.png";
    static constexpr int kPointsPerBox = 100;
    static constexpr int kTextFullWithBox = 252;
    static constexpr int kTextReward = 257;
    static constexpr int kTextFullNoBox = 525;
    // The server's answer to a box asked for after the day has changed.
    static constexpr int kResultDayChanged = 6;

    struct sMileageMission {
        std::string text;
    };

    // --- the rules, free of nodes ---
    // Points as a share of the maximum, at most 100; a maximum of 0 is an empty bar.
    static float percentOf(uint32_t points, uint32_t max);
    // The boxes the unspent points make; none when more is recorded spent than earned.
    static int boxCount(uint32_t points, uint32_t used);
    // The bar's text: the full bar's text by whether a box is left, else the roulette mission's
    // title while the roulette is in service, else "points / max".
    static std::string barText(uint32_t points, uint32_t max, int boxes);
    // A bar of the frame filling from the left at the percentage, added at (0, 0) of holder;
    // nullptr (logged by owner) without the frame or the holder. The holder keeps it.
    static eng::ProgressTimer* makeBar(eng::Node* holder, float percent, const char* owner);

    // Built unattached with parent as the layout's owner, its bar, texts and boxes set;
    // nullptr when the layout cannot be read.
    static cMileageLayer* show(eng::Node* parent);
    static cMileageLayer* create();
    ~cMileageLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setMileage();
    void refreshMileage();
    void refreshGiftCount();
    void setMileageText();
    void setMileageText(const std::string& text);
    static float getTableY();

    void onGift(eng::Ref* sender, unsigned int event);
    void onRewardN(eng::Node* node, void* reply);
    void onOk(eng::Ref* sender, unsigned int event);
    void onReward() {}

    // The daily mission lines of the other editions, kept for the whole run.
    static const std::vector<sMileageMission>& getMissionList() { return missionList; }
    static void clearMissionList() { missionList.clear(); }

    int getGiftCount() const { return m_giftCount; }
    eng::ProgressTimer* getBar() const { return m_bar; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cMileageLayer"; }

private:
    static void fillMissionList();
    static std::vector<sMileageMission> missionList;

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::Node* mMileageNode = nullptr;                         // the members: retained
    eng::ProgressTimer* m_bar = nullptr;
    eng::LabelTTF* mMileageText = nullptr;
    eng::LabelTTF* mMileageTextUnder = nullptr;
    eng::LabelTTF* mMission = nullptr;
    eng::LabelBMFont* mGiftNum = nullptr;
    eng::ControlButton* mGiftButton = nullptr;
    eng::Scale9Sprite* mGiftDisable = nullptr;
    eng::Sprite* mSprEnable = nullptr;
    eng::Sprite* mSprDisable = nullptr;
    int m_giftCount = 0;
};

class cMileageLayerLoader : public eng::CustomLayerLoader<cMileageLayer> {
public:
    static cMileageLayerLoader* loader();
};
