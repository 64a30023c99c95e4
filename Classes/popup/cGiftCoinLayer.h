#pragma once
// The gift notice: a text; the handler runs on the target when it closes.
// Its plain form so far: a notice with OK (cBareNoticeLayer).
#include "Classes/popup/cBareNoticeLayer.h"

#include <json/json.h>

#include <string>

class cGiftCoinLayer : public cBareNoticeLayer {
public:
    static cGiftCoinLayer* show(eng::Node* parent, eng::Ref* target, eng::SEL_CallFunc handler, const std::string& text);
    // A received reward: the text when given, else the amount.
    static cGiftCoinLayer* show(eng::Node* parent, int amount, const std::string& text);
    int getAmount() const { return m_amount; }

private:
    void onClosed() override;
    sPopupCallback m_done;
    int m_amount = 0;
    const char* getClassName() const override { return "cGiftCoinLayer"; }
};
