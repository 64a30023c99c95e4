#pragma once
// A garbage piece of the garbage-sorting game ("game_ccb/recycle_cat.ccbi", class name "DVCat"):
// a pile piece, a moving copy or a thrown piece. It keeps its garbage type and second type, runs
// the sequences of its scene file by number, and, when it is its manager's listener, notes that
// a sequence has ended.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Node.h"

class DVCat : public eng::Node, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kSequences = 18;
    enum {
        kAniRed = 0, kAniBlue, kAniYellow, kAniYellowCenter, kAniRedCenter, kAniBlueCenter, kAniYellowLeft,
        kAniYellowRight, kAniRedRight, kAniBlueRight, kAniRedMiss, kAniYellowMiss, kAniBlueMiss, kAniRedHead,
        kAniBlueHead, kAniYellowHead, kAniRainbow, kAniRainbowTouch
    };
    static const char* sequenceName(int n);
    // By garbage type 1 red, 2 yellow, 3 blue, 4 bonus item; -1 where the type has none.
    static int pileSequence(int type);
    static int frontSequence(int type);
    static int missSequence(int type);
    static int throwSequence(int type);

    static DVCat* create();
    ~DVCat() override;
    void onExit() override;
    bool init() override;
    void completedAnimationSequenceNamed(const char* name) override;

    void SetAniMgr(eng::CCBAnimationManager* manager);
    void SetGabegeType(int type) { m_gabegeType = type; }
    int GetGabegeType() const { return m_gabegeType; }
    void SetDoubleType(int type) { m_doubleType = type; }
    int GetDoubleType() const { return m_doubleType; }
    void SetAniFinish(bool on) { m_aniFinish = on; }
    bool GetAniFinish() const { return m_aniFinish; }
    void SetDelegate();
    // Runs sequence n (0 to 17) of the scene file; other n do nothing.
    void SetAni(int n);

    int getLastSequence() const { return m_lastSequence; }
    const char* getClassName() const override { return "DVCat"; }

private:
    eng::CCBAnimationManager* m_aniMgr = nullptr;   // retained
    int m_gabegeType = 0;
    int m_doubleType = 0;
    bool m_aniFinish = false;
    int m_lastSequence = -1;
};

using DVCatLoader = eng::CustomNodeLoader<DVCat>;
