// The cat bubbles a ball fired now would meet, named only when the host asks for them
// (eng::HostAim): the round never runs any of this. The live cat bubbles of the groups in play
// between the two heights the ball's one arc crosses are "cn_cross", the others "cn_cat"; the
// groups are "cn_group", the balloon carrier "cn_carrier" and the balls in flight "cn_ball".
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/cannon/CNBallLayer.h"
#include "Classes/games/cannon/CNBallManagerLayer.h"
#include "Classes/games/cannon/CNBubbleLayer.h"
#include "Classes/games/cannon/CNGameLayer.h"
#include "Classes/games/cannon/CNTargetLayer.h"
#include "Classes/games/cannon/CNTargetManagerLayer.h"

#include "host/native/engine/platform/HostAim.h"

namespace {
constexpr float kLowestAim = 420.0f;   // a live cat bubble between these heights meets a ball fired now
constexpr float kHighestAim = 500.0f;

void nameCrossing(CNTargetManagerLayer* spawner) {
    for (eng::Node* n : spawner->getChildren()) {
        auto* g = dynamic_cast<CNTargetLayer*>(n);
        if (!g) continue;
        const bool carrier = g == spawner->getCarrier();
        g->setName(carrier ? "cn_carrier" : "cn_group");
        if (carrier) continue;
        for (eng::Node* c : g->getChildren()) {
            auto* b = dynamic_cast<CNBubbleLayer*>(c);
            if (!b || b->getType() > CNBubbleLayer::kPink) continue;
            const float y = b->getPosition().y;
            b->setName(g->getStatus() == 0 && y >= kLowestAim && y <= kHighestAim ? "cn_cross" : "cn_cat");
        }
    }
}
} // namespace

void registerCannonHostAim() {
    eng::HostAim::add("CNGameScene", [](eng::Node* scene) {
        CNGameLayer* game = eng::findFirst<CNGameLayer>(scene);
        if (!game || !game->getBalls() || !game->getSpawner()) return false;
        nameCrossing(game->getSpawner());
        for (eng::Node* n : game->getBalls()->getChildren())
            if (auto* ball = dynamic_cast<CNBallLayer*>(n)) ball->setName("cn_ball");
        return true;
    });
}
