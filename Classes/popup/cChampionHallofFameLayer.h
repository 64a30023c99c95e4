#pragma once
// The tournament hall of fame, built from the "halloffame" reply. Until its table screen is
// authored the reply is checked and logged, and no popup is made.
#include "Classes/popup/cPopupLayer.h"

namespace Json {
class Value;
}

class cChampionHallofFameLayer : public cPopupLayer {
public:
    static cChampionHallofFameLayer* show(eng::Node* owner, const Json::Value& detail);
    const char* getClassName() const override { return "cChampionHallofFameLayer"; }
};
