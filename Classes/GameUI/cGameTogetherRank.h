#pragma once
// The result popup of a friend challenge round: the rival's name beside the round's result.
// Its plain form so far: a notice with OK (cBareNoticeLayer). The inbox opens it for a claimed
// challenge result message; a rematch from there closes the inbox first.
#include "Classes/popup/cBareNoticeLayer.h"

#include <json/json.h>

#include <string>

class cMessageLayer;
struct sMessage;

class cGameTogetherRank : public cBareNoticeLayer {
public:
    static cGameTogetherRank* show(eng::Node* parent, const Json::Value& reply, const std::string& name);
    // From an inbox challenge message: the friend's and the player's scores and coins.
    static cGameTogetherRank* show(eng::Node* parent, const sMessage& message);
    // The inbox it was opened from (not owned); null when none.
    void setMessageLayer(cMessageLayer* inbox) { m_inbox = inbox; }
    cMessageLayer* getMessageLayer() const { return m_inbox; }

    const char* getClassName() const override { return "cGameTogetherRank"; }

private:
    cMessageLayer* m_inbox = nullptr;
};
