#pragma once
// The special purchase offers. They come with the shop offers; until then none is made.
#include "Classes/popup/cPopupLayer.h"
#include "Classes/data/cAccount.h"

class cEventPurchaseInductionLayer : public cPopupLayer {
public:
    static cEventPurchaseInductionLayer* show(eng::Node* /*parent*/, int /*type*/, int /*seq*/,
                                              const cAccount::sSpecialPurchase* /*offer*/) {
        return nullptr;
    }
    const char* getClassName() const override { return "cEventPurchaseInductionLayer"; }
};
