#pragma once
// A cat that has crossed, in the row of eight on the far bank ("game_ccb/river_flycat.ccbi",
// class name "CRFlyCat"): its colour and its idle, fly and reach sequences.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

#include <string>

// "red", "yellow", "green"; "none" for another value.
const char* crColourName(int colour);

class CRFlyCat : public eng::Node, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr int kSequences = 9;
    static int idleSequence(int colour) { return colour; }
    static int flySequence(int colour) { return 3 + colour; }
    static int reachSequence(int colour) { return 6 + colour; }
    static const char* sequenceName(int n);

    static CRFlyCat* create();
    ~CRFlyCat() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }

    void SetAniMgr(eng::CCBAnimationManager* manager);
    void SetCatType(int type) { m_catType = type; }
    int GetCatType() const { return m_catType; }
    void SetAni(int n);

    int getLastSequence() const { return m_lastSequence; }
    std::string describe() const override { return std::string(" colour=") + crColourName(m_catType); }
    const char* getClassName() const override { return "CRFlyCat"; }

private:
    eng::CCBAnimationManager* m_aniMgr = nullptr;   // retained
    int m_catType = 0;
    int m_lastSequence = -1;
};

using CRFlyCatLoader = eng::CustomNodeLoader<CRFlyCat>;
