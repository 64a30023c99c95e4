/*
 * Stores typed texts by position and joins them in order; a mark set beforehand makes
 * refreshInput() empty them once.
 */
#include "Classes/Typing/TPPlayer.h"

#include "Classes/Keypad/KPCreate.h"

TPPlayer* TPPlayer::create() { return kpCreate<TPPlayer>(); }

void TPPlayer::addInput(const std::string& text, int index) {
    if (index >= 0 && index < kInputs) m_input[index] = text;
}

// Finds gaps too: with positions 0 and 2 filled it returns 1.
int TPPlayer::getCurCharIdx() const {
    for (int i = 0; i < kInputs; ++i)
        if (m_input[i].empty()) return i;
    return -1;
}

void TPPlayer::clearInput() {
    for (std::string& s : m_input) s.clear();
}

void TPPlayer::refreshInput() {
    if (!m_clearOnNextTap) return;
    clearInput();
    m_clearOnNextTap = false;
}

std::string TPPlayer::getInput() const {
    std::string all;
    for (const std::string& s : m_input) all += s;
    return all;
}
