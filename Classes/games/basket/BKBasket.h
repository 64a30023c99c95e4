#pragma once
// A basket half of the basket game ("game_ccb/basket_basket_A.ccbi", the back with the rim, and
// "game_ccb/basket_basket_B.ccbi", the front drawn above the balls; class name "BKBasket"): its
// kind (0 base, 1 x2, 2 large, 3 slow, 4 magnetic, 5 miss), its way (0 to the left, 1 to the
// right), its eighteen sequences (resting, goal and rim contact of each kind) and, on the back
// half, the two static rim bodies that follow it and the goal box between them.
//
// Positions are in metres (the game layer is scaled 30 times). The goal box is the ball centre
// between the two rim centres, from 0.5 m below to 0.2 m above the rim line, bounds included; a
// ball scores in a basket once between two resets, and a goal is clean when that ball never
// touched this basket's rim.
#include "Classes/games/basket/BKUserData.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

#include <string>
#include <vector>

class b2Body;
class b2World;

class BKBasket : public eng::Node,
                 public eng::CCBMemberVariableAssigner,
                 public eng::CCBSelectorResolver,
                 public eng::CCBAnimationManagerDelegate {
public:
    enum Kind { kBase = 0, kX2, kLarge, kSlow, kMagnetic, kMiss, kKinds };
    static constexpr int kSequences = 18;
    static constexpr float kRimDrop = 1.3f;
    static constexpr float kHalfWidth = 1.5f;
    static constexpr float kLargeHalfWidth = 1.9333333f;
    static constexpr float kRimRadius = 0.2f;
    static constexpr float kGoalBelow = 0.5f;
    static constexpr float kGoalAbove = 0.2f;
    static const char* sequenceName(int n);
    static float halfWidthOf(int kind) { return kind == kLarge ? kLargeHalfWidth : kHalfWidth; }

    static BKBasket* create();
    ~BKBasket() override;
    bool init() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char*) override {}

    void SetAniMgr(eng::CCBAnimationManager* manager);
    // Null when the world goes first: the rim bodies go with it.
    void SetWorld(b2World* world);
    void SetBasketType(int kind) { m_basketType = kind; }
    int GetBasketType() const { return m_basketType; }
    void SetWay(int way) { m_way = way; }
    int GetWay() const { return m_way; }
    // Runs sequence n (0 to 17); other n do nothing.
    void SetAni(int n);
    void MakeRing(int line, int slot);
    void UpdateRingPos();
    bool IsGoalCheck(const eng::Point& ballPos, int ballIndex);
    bool IsPerfectCheck(int ballIndex) const;
    void RingHit(int ballIndex);
    void ResetBasketState();

    b2Body* leftRing() const { return m_leftRing; }
    b2Body* rightRing() const { return m_rightRing; }
    const eng::Point& leftRingPos() const { return m_leftRingPos; }
    const eng::Point& rightRingPos() const { return m_rightRingPos; }
    int getLastSequence() const { return m_lastSequence; }
    std::string describe() const override;
    const char* getClassName() const override { return "BKBasket"; }

private:
    b2Body* makeRim(const eng::Point& at, BK_UserData* record);
    void releaseRims();

    b2World* m_world = nullptr;                       // not owned
    eng::CCBAnimationManager* m_aniMgr = nullptr;     // retained
    int m_basketType = kBase;
    int m_way = 0;
    int m_lastSequence = -1;
    b2Body* m_leftRing = nullptr;
    b2Body* m_rightRing = nullptr;
    std::vector<BK_UserData*> m_userDataList;         // owned
    eng::Point m_leftRingPos, m_rightRingPos;
    std::vector<int> m_goalList;
    std::vector<int> m_ringHitList;
};

using BKBasketLoader = eng::CustomNodeLoader<BKBasket>;
