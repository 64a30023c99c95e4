#include "Classes/GameUI/cDailyGiftPopupLayer.h"

#include "Classes/data/cAccountJson.h"

cDailyGiftPopupLayer* cDailyGiftPopupLayer::show(eng::Node*, int step) {
    return make<cDailyGiftPopupLayer>("dailygift", "Step " + std::to_string(step));
}
