#pragma once
// The guided tutorial's state. No step-by-step tutorial runs in this game, so every question
// answers "no tutorial running, page already seen" and the code that asks goes its ordinary
// way. Nothing of it is stored; the per-game tutorial pages keep their own flags elsewhere.
class cTutorial {
public:
    // The screen a caller asks IsCheck for.
    enum eLOCATION { kHome = 0, kGameList = 1, kItemSelect = 2, kFriendInvite = 3 };

    cTutorial() = default;

    static bool IsService() { return false; }
    bool IsClear() const { return m_step >= 50; }
    bool IsDoingTutorial() const { return !IsClear() && IsService(); }
    // Whether a guided step is due on that screen.
    bool IsCheck(int /*location*/) const { return IsService() && m_check; }
    bool IsCheckOn() const { return m_check; }
    void CheckOff() { m_check = false; }
    bool IsMessageTutorial() const { return IsDoingTutorial() && m_step <= 30; }
    // Whether the one-off tutorial page with that step number has been seen.
    bool IsClearGameTutorial(int /*step*/) const { return !IsService(); }
    int getStep() const { return m_step; }

private:
    int m_step = 1;
    bool m_check = false;
};

extern cTutorial g_Tutorial;
