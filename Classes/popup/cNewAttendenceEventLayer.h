#pragma once
// The attendance board whose shape comes from the game data ("s_attendance.json"): any number
// of days and of cells per day, and from each cell the cells that may be claimed next. Like the
// seven-day board it opens on an intro copy that travels to today, then the interactive copy
// takes the taps and claims through "attend7" with the cell's key (day x 10 + cell).
//
// The days are grouped while reading: a new group starts where key / 10 changes, the first
// comparison made against day 1, so a file that does not start with day 1 has an empty first
// group. Group g holds day g + 1.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace eng {
class ScrollView;
}
class cNewAttendenceEventScrollLayer;

class cNewAttendenceEventLayer : public cPopupLayer,
                                 public eng::CCBMemberVariableAssigner,
                                 public eng::CCBSelectorResolver,
                                 public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "event_ccb/event_attendance.ccbi";
    static constexpr const char* kLoaderName = "cEventAttendanceLayer";
    static constexpr const char* kDataFile = "s_attendance.json";
    static constexpr float kViewWidth = 430.0f;
    static constexpr float kViewHeight = 650.0f;
    static constexpr float kFirstMoveSeconds = 2.1f;

    struct sTreeNode {
        int key = 0;
        int rewardCount = 0;
        int claimed = 0;
        std::vector<int> children;
    };
    struct sTree {
        std::vector<sTreeNode> cells;
    };
    struct sInfo {
        int maxDay = 0;
        std::vector<float> time;
        std::vector<float> movingPosition;
        std::vector<std::string> indexing;
    };
    struct sScript {
        eng::Size content;
        sInfo info;
        std::vector<sTree> days;
    };
    // Reads the file's text; a text that does not parse (or is not an object) leaves every
    // field empty. "child" may be one key or a list of keys.
    static sScript parseScript(const char* data, size_t size);
    // Marks the cells of the days before the phase's day as claimed, by the routes taken.
    static void markClaimedDays(std::vector<sTree>& days, int phase, int route1, int route2);
    // The list entry for the day index, the last one past the end; fallback for an empty list.
    static float entryFor(const std::vector<float>& list, int index, float fallback);

    static cNewAttendenceEventLayer* show(eng::Node* parent);
    static cNewAttendenceEventLayer* create();
    ~cNewAttendenceEventLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void loadScript();
    void setDayData();
    int getMaxDay() const { return m_info.maxDay; }
    const sInfo& getInfo() const { return m_info; }
    const eng::Size& getContentSize() const { return m_content; }
    // Copies: the group of the day (day 0 counts as day 1), and its cell; empty when none.
    sTree getTree(int day) const;
    sTreeNode getTreeNode(int day, int cell) const;
    void setRewardTreeNode(int day, int cell);
    // The content offset y of the interactive view at the day index.
    float dayOffset(int dayIndex) const;
    void setAutoScroll(int dayIndex);
    void firstMovedEnd(float dt);
    void touchStateEnable(float dt);
    bool isTouchedState() const { return m_touchReady; }
    void showPopup(const std::string& text);
    void onOk(eng::Ref* sender, unsigned int event);

    eng::ScrollView* getView() const { return m_view; }
    eng::ScrollView* getIntroView() const { return m_introView; }
    cNewAttendenceEventScrollLayer* getBoard() const { return m_board; }
    cNewAttendenceEventScrollLayer* getIntroBoard() const { return m_introBoard; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cNewAttendenceEventLayer"; }

    // The frames behind the opening timeline: the board's script, the intro board, the board,
    // one a frame; the timeline's end builds what is still missing.
    void buildBoardsAhead(float dt);
    bool hasBoards() const { return m_buildStep >= kBuildSteps; }

private:
    static constexpr int kBuildSteps = 3;
    bool buildStep();
    void buildBoards();
    void startIntro();

    eng::ScrollView* m_view = nullptr;        // a child
    eng::ScrollView* m_introView = nullptr;   // a child
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    cNewAttendenceEventScrollLayer* m_board = nullptr;
    cNewAttendenceEventScrollLayer* m_introBoard = nullptr;
    bool m_touchReady = false;
    bool m_introDue = false;
    int m_buildStep = kBuildSteps;   // the next of buildStep's parts
    int m_phase = 0;
    eng::Size m_content;
    sInfo m_info;
    std::vector<sTree> m_days;
};

class cNewAttendenceEventLayerLoader : public eng::CustomLayerLoader<cNewAttendenceEventLayer> {
public:
    static cNewAttendenceEventLayerLoader* loader();
};
