#pragma once
// The tournament registration offer after a round whose score beats the stored tournament score: built unattached with the score and game type kept.
// Its plain form so far: a notice with OK (cBareNoticeLayer).
#include "Classes/popup/cBareNoticeLayer.h"

class cChampionRegisterLayer : public cBareNoticeLayer {
public:
    static cChampionRegisterLayer* show(eng::Node* owner, unsigned score, int gameType);
    unsigned getScore() const { return m_score; }
    int getGameType() const { return m_gameType; }

private:
    unsigned m_score = 0;
    int m_gameType = 0;
    const char* getClassName() const override { return "cChampionRegisterLayer"; }
};
