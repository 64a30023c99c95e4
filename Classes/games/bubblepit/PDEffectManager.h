#pragma once
// The pit's layer of pop effects and score pop-ups, all taken from the round's pool and handed
// back when they are done, or all at once when the layer leaves the scene.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <vector>

class PDEffect;
class PDPool;
class PDScore;

class PDEffectManager : public eng::Layer {
public:
    static PDEffectManager* create();
    void onEnter() override;
    void onExit() override;
    void frameMove(float) {}
    void add(int type, const eng::Point& point, const char* animation);
    void remove(PDEffect* effect);
    void addScore(int points, int mag, bool isBonus, float delay, int bonus, const eng::Point& point);
    void removeScore(PDScore* score);
    // Hands every active effect and pop-up back to the pool (leaving the scene, or the round
    // going before its layers leave).
    void releaseAll();
    const std::vector<PDEffect*>& getEffects() const { return m_effectList; }
    const std::vector<PDScore*>& getScores() const { return m_scoreList; }
    const char* getClassName() const override { return "PDEffectManager"; }

private:
    std::vector<PDEffect*> m_effectList;
    std::vector<PDScore*> m_scoreList;
    PDPool* m_pool = nullptr;
};
