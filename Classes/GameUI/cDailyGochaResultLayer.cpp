#include "Classes/GameUI/cDailyGochaResultLayer.h"

#include "Classes/data/cAccountJson.h"

cDailyGochaResultLayer* cDailyGochaResultLayer::show(eng::Node*) {
    return make<cDailyGochaResultLayer>("dailygocharesult", "Daily pick result");
}
