#pragma once
// One of the twelve holes of the whack-a-mole round. A hole shows at most one mole (a note) at
// a time, plays the note's timelines from its scene file, tests whether a touch lies on it and
// carries the timers the round uses to decide when a note rises, times out, ends its hiding and
// when the hole may roll again. It decides nothing about score, fever or spawning.
//
// The hole's position is the centre of its picture (the layer's origin); the hit rectangle is
// shifted up because the mole stands above the hole's rim.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <string>

class cMOPSlot : public eng::Layer {
public:
    enum eNoteType { kNor = 0, kHat = 1, kGreen = 2, kRed = 3 };
    // Sequences of the hole's scene file, by number.
    enum eAni { kAppear = 1, kDisappear = 2, kHide = 3, kBroken = 4, kHole = 5 };
    static constexpr float kReadyCheckTime = 0.5f;     // a first hide: the hole may roll at once
    static constexpr float kTimedOutCheckTime = -1.5f; // after a time-out: 2 s until the next roll

    static cMOPSlot* create();
    ~cMOPSlot() override;
    bool init() override;
    void onExit() override;

    void SetAni(int n);
    void ShowNote(int a, int type);
    void HideNote();
    void Reset(int type);
    bool IsIn(const eng::Point& point) const;
    // Counts a tap; true for the second tap on a hat (the one that scores).
    bool CheckClickCount();
    void Success();
    void Fail();
    void ChangeVisible(bool visible);

    int GetType() const { return m_type; }
    int GetClickCount() const { return m_clickCount; }
    bool IsHide() const { return m_hide; }
    void SetIsHide(bool on) { m_hide = on; }
    bool IsFirst() const { return m_first; }
    void SetIsFirst(bool on) { m_first = on; }
    float GetCheckTime() const { return m_checkTime; }
    void SetCheckTime(float t) { m_checkTime = t; }
    float GetHideTime() const { return m_hideTime; }
    void SetHideTime(float t) { m_hideTime = t; }
    float GetTouchTime() const { return m_touchTime; }
    void SetTouchTime(float t) { m_touchTime = t; }
    bool GetIsShow() const { return m_show; }
    void SetIsShow(bool on) { m_show = on; }
    const std::string& GetPrefix() const { return m_prefix; }
    eng::Node* GetNode() const { return m_node.node; }
    // The name of sequence n for the current note ("" for an unknown n).
    std::string aniName(int n) const;

    const char* getClassName() const override { return "cMOPSlot"; }

private:
    void releaseAnimation();

    int m_type = kNor;
    int m_clickCount = 0;
    sCCBINode m_node;
    bool m_hide = false;
    bool m_first = true;
    float m_checkTime = 0;
    float m_hideTime = 0;    // how long the note has been up
    float m_touchTime = 0;   // how long the hiding phase has run
    bool m_show = false;
    std::string m_prefix = "nor";
};
