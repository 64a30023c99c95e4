#pragma once
// Holds the live touch markers of the touch game; each new marker is handed at once to the
// game layer (the manager's parent) for its collision test.
#include "engine/node/Layer.h"

class cmTouchImg;

class cmTouchManager : public eng::Layer {
public:
    static cmTouchManager* create();
    void add(const eng::Point& point);
    void remove(cmTouchImg* marker);
    const char* getClassName() const override { return "cmTouchManager"; }
};
