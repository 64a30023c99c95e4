#pragma once
// The recommender choice for new players. It comes with the missions; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cRecommenderLayer : public cPopupLayer {
public:
    static cRecommenderLayer* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cRecommenderLayer"; }
};
