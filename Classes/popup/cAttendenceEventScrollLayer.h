#pragma once
// One copy of the seven-day attendance board: the layout of seven days with two cells each,
// painted from the account's attendance record when it is attached. The host popup keeps two
// copies, an intro copy that only animates and an interactive copy that takes the taps and
// sends "attend7".
//
// A phase is day x 10 + cell (0: nothing claimed); a cell's button carries day x 10000 + cell.
// Route 1 is the last phase claimed on days 1 to 3, route 2 the last one on days 4 to 7; the
// cell of a route is the branch taken, which decides what the following days allow.
#include "Classes/data/cAccount.h"

#include "engine/base/Selectors.h"
#include "engine/node/Layer.h"

#include <string>
#include <vector>

namespace eng {
class CCBAnimationManager;
}
class cAttendenceEventLayer;

class cAttendenceEventScrollLayer : public eng::Layer {
public:
    // What a tap on a cell answers.
    enum eTap { TAP_CLAIMED = 0, TAP_OFF_ROUTE = 1, TAP_LATER = 2, TAP_WEEK_DONE = 3, TAP_CLAIM = 4 };
    static constexpr int kTextClaimed = 492;
    static constexpr int kTextOffRoute = 493;
    static constexpr int kTextLater = 494;
    static constexpr int kTextWeekDone = 495;
    static constexpr int kTextCash = 496;
    static constexpr int kTextCoin = 497;
    static constexpr int kTextHeart = 498;
    static constexpr int kTextPeriod = 519;
    static constexpr int kTextCoupon = 520;
    static constexpr int kTextTwoParts = 521;
    static constexpr int kTextOnePart = 522;
    static constexpr int kTextCharacter = 523;
    static constexpr float kBoardHeight = 1615.0f;
    static constexpr const char* kLayout = "event_ccb/event_attendance_scroll.ccbi";
    static constexpr const char* kBubbleLayout = "event_ccb/event_attendance_character.ccbi";
    static constexpr const char* kSheet = "lb_tps/lb_mini_pc.plist";

    // --- the rules, free of nodes ---
    // The days claimed so far; a phase of 70 or more counts as the whole week.
    static int dayIndex(int phase);
    static int tagOf(int day, int cell) { return day * 10000 + cell; }
    static int phaseOfTag(int tag) { return (tag / 10000) * 10 + tag % 10000; }
    // The route a claimed phase is remembered in: 1 for days 1 to 3, else 2.
    static int routeOf(int phase) { return phase <= 39 ? 1 : 2; }
    // The answer to a tap on the button tagged tag, for a board at phase with the two routes;
    // justClaimed: a claim already succeeded in this popup.
    static eTap checkTap(int phase, int route1, int route2, int tag, bool justClaimed);
    struct sCellLook {
        bool claimedMark = false;   // the cell was claimed (on days 1 and 4: the day was reached)
        bool passedMark = false;    // claimed on an earlier day than the last one
        bool reached = false;       // the day is reached: the claimed look instead of the open one
    };
    static sCellLook cellLook(int phase, int route1, int route2, int day, int cell);
    // The cells the character bubbles stand by: the next claim's cell and, before the branch
    // days 2 and 5, the other cell of that day. Tags of buttons; none past the last day.
    static std::vector<int> bubbleTags(int phase);
    // The period line from the event's end, its date as the player's language writes one
    // (cLocaleFormat::dateTime); "" for an end without a day (no end was given), which has no
    // date to show.
    static std::string periodText(const VUMPTime& end, int weekday);
    // The summary pieces of an "attend7" reward, in the order they are told.
    static std::vector<std::string> rewardParts(const cAccount::sAtEvent& record);
    // The summary message of the pieces; empty when there is nothing to tell.
    static std::string summaryText(const std::vector<std::string>& parts);

    static cAttendenceEventScrollLayer* create();
    ~cAttendenceEventScrollLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setTopLayer(cAttendenceEventLayer* host) { m_host = host; }
    void setAllData();
    void setPeriodTime(const cAccount::sAtEvent& record);
    void setCharacterBubble();
    void CharacterNodeShow();
    void setAni(int dayIndex);
    eTap touchAbleCheck() const;
    void onClick(eng::Ref* sender, unsigned int event);
    void onGetN(eng::Node* node, void* reply);

    int getPhase() const { return m_phase; }
    int getRoute1() const { return m_route1; }
    int getRoute2() const { return m_route2; }
    bool isJustClaimed() const { return m_justClaimed; }
    eng::Node* getLayout() const { return m_layout; }
    // The layout node with the tag anywhere below the board layout, or nullptr.
    eng::Node* findTagged(int tag) const;
    const std::vector<eng::Node*>& getBubbles() const { return m_bubbles; }
    const char* getClassName() const override { return "cAttendenceEventScrollLayer"; }

private:
    eng::Node* addBubble(int tag);
    void show(int tag, bool on) const;
    void markClaim(int phaseBefore);

    cAttendenceEventLayer* m_host = nullptr;
    eng::CCBAnimationManager* m_layoutManager = nullptr;   // retained
    std::vector<eng::CCBAnimationManager*> m_bubbleManagers;   // retained
    eng::Node* m_layout = nullptr;   // a child
    std::vector<eng::Node*> m_bubbles;   // children
    int m_phase = 0;
    int m_tag = 0;
    int m_paintPhase = 0;
    int m_sentPhase = 0;
    int m_route1 = 0;
    int m_route2 = 0;
    bool m_justClaimed = false;
    int m_newCharacter = 0;
    int m_addCash = 0;
    int m_addLife = 0;
    int m_addCoin = 0;
};
