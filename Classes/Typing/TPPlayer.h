#pragma once
// The player's character in the typing game (the keypad games' player), which also keeps the
// characters typed so far, one per position of the word.
#include "Classes/Keypad/KPPlayer.h"

#include <string>

class TPPlayer : public KPPlayer {
public:
    static constexpr int kInputs = 5;
    static TPPlayer* create();

    // Stores the text at the index (0 to 4); others are ignored.
    void addInput(const std::string& text, int index);
    // The first empty position, -1 when all five hold text.
    int getCurCharIdx() const;
    void clearInput();
    void setWillClearInput(bool on) { m_clearOnNextTap = on; }
    // Drops a finished word's input when it was marked for clearing.
    void refreshInput();
    std::string getInput() const;
    const char* getClassName() const override { return "TPPlayer"; }

private:
    bool m_clearOnNextTap = false;
    std::string m_input[kInputs];
};
