#pragma once
// The balls in flight (its children) and the idle ones (a pool it retains).
#include "engine/node/Layer.h"

#include <vector>

class CNBallLayer;

class CNBallManagerLayer : public eng::Layer {
public:
    static CNBallManagerLayer* create();
    ~CNBallManagerLayer() override;
    void onExit() override;
    CNBallLayer* add(const eng::Point& position, bool strong);
    void remove(CNBallLayer* ball);
    size_t getIdleCount() const { return m_idle.size(); }
    const char* getClassName() const override { return "CNBallManagerLayer"; }

private:
    CNBallManagerLayer();
    void createPool();
    std::vector<CNBallLayer*> m_idle;   // retained
};
