#pragma once
// The friend invitation popup. It comes with the friends screens; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cFriendInviteLayer : public cPopupLayer {
public:
    static cFriendInviteLayer* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cFriendInviteLayer"; }
};
