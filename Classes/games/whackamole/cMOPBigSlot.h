#pragma once
// The big hole that replaces the twelve holes when the super-fever gauge fills (or at the start
// of a round with the big-hole item): it counts fifteen taps and carries the two timers with
// which the round brings it up and takes it away. It has no hit test: the round counts any touch.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

class cMOPBigSlot : public eng::Layer {
public:
    static constexpr int kTaps = 15;
    enum eAni { kAppear = 1, kDisappear = 2, kHit = 4 };

    static cMOPBigSlot* create();
    ~cMOPBigSlot() override;
    bool init() override;
    void onExit() override;

    void SetAni(int n);
    void Reset();
    void ChangeVisible(bool visible);
    // Counts a tap; true at the fifteenth, which completes the big hole.
    bool CheckClickCount();

    int GetTapCount() const { return m_tapCount; }
    bool IsSuccess() const { return m_success; }
    void SetisSuccess(bool on) { m_success = on; }
    float GetCheckTime() const { return m_checkTime; }
    void SetCheckTime(float t) { m_checkTime = t; }
    float GetHideTime() const { return m_hideTime; }
    void SetHideTime(float t) { m_hideTime = t; }
    bool GetIsShow() const { return m_show; }
    eng::Node* GetNode() const { return m_node.node; }

    const char* getClassName() const override { return "cMOPBigSlot"; }

private:
    void releaseAnimation();

    int m_tapCount = 0;
    sCCBINode m_node;
    bool m_success = false;
    float m_checkTime = 0;
    float m_hideTime = 0;
    bool m_show = false;
};
