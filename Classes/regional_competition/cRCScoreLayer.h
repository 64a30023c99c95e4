#pragma once
// One competitor's best games, opened from a row of the region ranking: the name, the stored
// picture and up to six games by score (icon, name, score), an empty slot showing its no-play
// group. The competitor is read from g_rcdata by user id; an unknown one leaves the scene
// file's content.
#include "Classes/every-ranking/cGameScoresPopup.h"

#include <string>

class cRCScoreLayer : public cGameScoresPopup {
public:
    static cRCScoreLayer* create();
    // Built unattached; null when the layout does not give it.
    static cRCScoreLayer* show(eng::Node* owner, const std::string& userId);
    bool init() override;
    void setUserId(const std::string& userId) { m_userId = userId; }
    const std::string& getUserId() const { return m_userId; }
    void setUserScore();

    void onEnter() override;
    const char* getClassName() const override { return "cRCScoreLayer"; }

private:
    std::string m_userId;
};

class cRCScoreLayerLoader : public eng::CustomLayerLoader<cRCScoreLayer> {
public:
    static cRCScoreLayerLoader* loader();
};
