#pragma once
// One copy of the data-driven attendance board: the days of the host's table painted into the
// board layout, each cell by its key's tags. The interactive copy puts a character bubble by
// every cell that may be claimed next and sends "attend7" with the tapped key.
//
// Route 1 keeps the last key claimed before the join day (the last day with a single cell),
// route 2 the last one after it; a route's cell (key % 10) is the branch its days follow.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/base/Selectors.h"
#include "engine/node/Layer.h"

#include <string>
#include <vector>

class cNewAttendenceEventLayer;

class cNewAttendenceEventScrollLayer : public eng::Layer {
public:
    static constexpr const char* kLayout = "event_ccb/event_attendance_tree.ccbi";
    static constexpr const char* kBubbleLayout = "event_ccb/event_attendance_character.ccbi";
    static constexpr int kTagPeriod = 80003;
    static constexpr float kBubbleRise = 70.0f;

    // Tags of the layout for day d and cell c.
    static int buttonTag(int d, int c) { return d * 10 + c; }
    static int openLookTag(int d, int c) { return d * 100 + c * 10; }
    static void claimedLookTags(int d, int c, int out[3]);
    static int routeMarkTag(int d, int i) { return d * 1000 + i; }
    // The cell whose route mark a day shows: none (0) before the phase's day is reached, else
    // the branch of route 1, or of route 2 once route 1's day lies before d - 1.
    static int routeCellOf(int phase, int route1, int route2, int day);
    // The text a tap on key answers (0: the tap claims). boardDay is the days claimed.
    struct sTapState {
        int boardDay = 0;
        int maxDay = 0;
        bool rewardedToday = false;
        bool cellClaimed = false;
        bool claimable = false;
    };
    static int tapAnswer(int key, const sTapState& state);

    static cNewAttendenceEventScrollLayer* create();
    ~cNewAttendenceEventScrollLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setTopLayer(cNewAttendenceEventLayer* host) { m_host = host; }
    void setData();
    void initUISource();
    void setNodeData(int day, int cell, int width, int routeCell, bool claimed);
    void setCharacterBubbleNode();
    void CharacterNodeShow(bool show);
    void setAni(int dayIndex);
    int isTouchAble(int key) const;
    void onClick(eng::Ref* sender, unsigned int event);
    void onGetN(eng::Node* node, void* reply);
    void setRewardStringPopup();

    int getPhase() const { return m_phase; }
    int getRoute1() const { return m_route1; }
    int getRoute2() const { return m_route2; }
    int getJoinDay() const { return m_joinDay; }
    const std::vector<int>& getClaimable() const { return m_claimable; }
    const sCCBINode& getBubble(int i) const { return m_bubbles[i]; }
    eng::Node* findTagged(int tag) const;
    const char* getClassName() const override { return "cNewAttendenceEventScrollLayer"; }

private:
    void show(int tag, bool on) const;
    void releaseAll();
    int cellCount(int day) const;

    cNewAttendenceEventLayer* m_host = nullptr;
    sCCBINode m_layout;
    sCCBINode m_bubbles[2];
    int m_route1 = 0;
    int m_route2 = 0;
    int m_phase = 0;
    int m_tapped = 0;
    int m_joinDay = 0;
    std::vector<int> m_claimable;
};
