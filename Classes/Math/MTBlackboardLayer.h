#pragma once
// The math blackboard: three question lines, one active (being answered), one waiting (the
// next question) and one gone. After every answer it shows a tick or a cross, moves the lines
// on and draws the next question from the pool into the freed line.
#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class CCBAnimationManager;
}

class MTQuesionLayer;
class MTQuestion;

class MTBlackboardLayer : public eng::Layer {
public:
    static constexpr int kLines = 3;
    static constexpr int kBonusTextTag = 1000;

    static MTBlackboardLayer* create();
    ~MTBlackboardLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initQuesionList();
    // L1 gone and hidden, L2 waiting, L3 active; L2 then L3 draw a question for the count.
    void reset(int count);
    void setFigureOut(bool correct);
    MTQuesionLayer* getQuesionLayer(int status) const;
    MTQuesionLayer* getActiveQuesionLayer() const;
    MTQuestion* getActiveQuesion() const;
    bool isQuestion() const { return m_question; }
    void resetTimeExtend(int count) { reset(count); }
    void setAnswer(const char* text);

    const std::vector<MTQuesionLayer*>& getLines() const { return m_lines; }
    eng::Node* getTickCross() const { return m_tickCross; }
    eng::Node* getBonusEffect() const { return m_bonusEffect; }
    const char* getClassName() const override { return "MTBlackboardLayer"; }

private:
    std::vector<MTQuesionLayer*> m_lines;   // children
    bool m_question = true;
    eng::Node* m_tickCross = nullptr;   // child
    eng::CCBAnimationManager* m_tickCrossManager = nullptr;   // retained
    eng::Node* m_bonusEffect = nullptr;   // child
    eng::CCBAnimationManager* m_bonusManager = nullptr;   // retained
};
