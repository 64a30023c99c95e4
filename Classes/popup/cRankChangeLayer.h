#pragma once
// The popup of a better weekly rank among friends: the new and old rank and the friend passed.
// Its plain form so far: a notice with OK (cBareNoticeLayer).
#include "Classes/popup/cBareNoticeLayer.h"

#include <json/json.h>

#include "Classes/core/cKakaoUser.h"

#include <string>

class cRankChangeLayer : public cBareNoticeLayer {
public:
    static cRankChangeLayer* show(eng::Node* parent, int newRank, int oldRank, sAppFriend* passed, int count);

    const char* getClassName() const override { return "cRankChangeLayer"; }
};
