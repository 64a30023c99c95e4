#pragma once
// The care reward notice that the inbox opens after a care reward message was claimed: one line
// telling what it gave. Its plain form so far: a notice with OK (cBareNoticeLayer).
#include "Classes/popup/cBareNoticeLayer.h"

#include <string>

class cCareComboMessagePopupLayer : public cBareNoticeLayer {
public:
    // Built unattached: the amount worded as cash for the kind "cash", as the other reward for
    // any other kind.
    static cCareComboMessagePopupLayer* show(eng::Node* parent, const std::string& kind, int amount);
    // The line the popup shows for the kind and amount.
    static std::string messageText(const std::string& kind, int amount);

    const char* getClassName() const override { return "cCareComboMessagePopupLayer"; }
};
