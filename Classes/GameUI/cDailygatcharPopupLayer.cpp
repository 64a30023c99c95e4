#include "Classes/GameUI/cDailygatcharPopupLayer.h"

#include "Classes/data/cAccountJson.h"

cDailygatcharPopupLayer* cDailygatcharPopupLayer::show(eng::Node*) {
    return make<cDailygatcharPopupLayer>("dailygatchar", "Daily pick");
}
