#pragma once
// The seven-day attendance popup of the lobby's entry queue. It opens on an intro copy of the
// board that scrolls to today's day, then swaps in the interactive copy that takes the taps; a
// tap is ignored until then. Closing plays "exit" and cancels the steps of the opening still
// pending.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/base/Geometry.h"

#include <string>

namespace eng {
class ScrollView;
}
class cAttendenceEventScrollLayer;

class cAttendenceEventLayer : public cPopupLayer,
                              public eng::CCBMemberVariableAssigner,
                              public eng::CCBSelectorResolver,
                              public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "event_ccb/event_attendance.ccbi";
    static constexpr const char* kLoaderName = "cEventAttendanceLayer";
    static constexpr int kTagFrame = 20000;
    static constexpr float kViewWidth = 430.0f;
    static constexpr float kViewHeight = 650.0f;
    static constexpr float kFirstMoveSeconds = 2.1f;

    // Built unattached with parent as the layout's owner; nullptr when the layout cannot be read.
    static cAttendenceEventLayer* show(eng::Node* parent);
    static cAttendenceEventLayer* create();
    ~cAttendenceEventLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The intro's wait before the board takes taps, by days claimed (0 to 6; beyond: the last).
    static float introDelay(int dayIndex);
    // The interactive view's content offset y that shows the day; false for no such day.
    static bool dayOffset(int dayIndex, float& y);

    // The pieces the data-driven board shares: a hidden, vertical, non-bouncing view of the
    // board's content at a point of the popup, touches off; and the frame (tag 20000) set up.
    static eng::ScrollView* addBoardView(eng::Node* popup, eng::Node* board, const eng::Size& content,
                                         const eng::Point& at, const char* name);
    static void setUpFrame(eng::Node* popup);

    void setAutoScroll(int dayIndex, float delay);
    void firstMovedEnd(float dt);
    void touchStateEnable(float dt);
    bool isTouchedState() const { return m_touchReady; }
    void showPopup(const std::string& text);
    void onOk(eng::Ref* sender, unsigned int event);

    eng::ScrollView* getView() const { return m_view; }
    eng::ScrollView* getIntroView() const { return m_introView; }
    cAttendenceEventScrollLayer* getBoard() const { return m_board; }
    cAttendenceEventScrollLayer* getIntroBoard() const { return m_introBoard; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cAttendenceEventLayer"; }

private:

    eng::ScrollView* m_view = nullptr;        // a child
    eng::ScrollView* m_introView = nullptr;   // a child
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    cAttendenceEventScrollLayer* m_board = nullptr;
    cAttendenceEventScrollLayer* m_introBoard = nullptr;
    bool m_touchReady = false;
    int m_phase = 0;
};

class cAttendenceEventLayerLoader : public eng::CustomLayerLoader<cAttendenceEventLayer> {
public:
    static cAttendenceEventLayerLoader* loader();
};
