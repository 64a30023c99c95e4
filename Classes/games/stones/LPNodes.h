#pragma once
// The link board's cell nodes and cat, the same nodes as the match board's: the clear effect of
// a cell (a colour's burst; yellow and purple run each other's timeline, a special only hides
// it), the score label of a cell (points with their multiplier, the "+" link bonus below) and
// the player's cat cheering through the finish bonus.
#include "Classes/games/tapgroup/BPEffect.h"
#include "Classes/games/tapgroup/BPPlayer.h"
#include "Classes/games/tapgroup/BPScore.h"

template <class Node>
Node* createLinkNode() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

class LPEffect : public BPEffect {
public:
    static LPEffect* create() { return createLinkNode<LPEffect>(); }
    const char* getClassName() const override { return "LPEffect"; }
};

class LPScore : public BPScore {
public:
    static LPScore* create() { return createLinkNode<LPScore>(); }
    const char* getClassName() const override { return "LPScore"; }
};

class LPPlayer : public BPPlayer {
public:
    static LPPlayer* create() { return createLinkNode<LPPlayer>(); }
    const char* getClassName() const override { return "LPPlayer"; }
};
