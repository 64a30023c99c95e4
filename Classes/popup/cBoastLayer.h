#pragma once
// The brag popup: a score to post (kind 1: a game'\''s best score).
// Its plain form so far: a notice with OK (cBareNoticeLayer).
#include "Classes/popup/cBareNoticeLayer.h"

#include <json/json.h>

#include <string>

class cBoastLayer : public cBareNoticeLayer {
public:
    static cBoastLayer* show(eng::Node* parent, unsigned score, int kind);
    unsigned getScore() const { return m_score; }
    int getKind() const { return m_kind; }

private:
    unsigned m_score = 0;
    int m_kind = 0;
    const char* getClassName() const override { return "cBoastLayer"; }
};
