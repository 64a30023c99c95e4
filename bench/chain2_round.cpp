// Cost of the second chain shooter's round: its scene entry (the background, the shooter, the six
// obstacles, the paint splashes and the guide, with the bubble pool started behind the banners,
// then the first frames), and its busiest play frame: a chain of five patterns on show whose
// most advanced bubble is a rainbow bomb that a shot hits (every shown bubble of the commonest
// colour bursts in one scoring act, the gaps start to close, the names a player script reads).
#include "bench/BenchSupport.h"

#include "Classes/GameUI/cPoolFill.h"
#include "Classes/games/chain2/ZM2Bubble.h"
#include "Classes/games/chain2/ZM2GameLayer.h"
#include "Classes/games/chain2/ZM2GameScene.h"

#include "tests/support/GameArchive.h"

#include "engine/director/Director.h"

#include <benchmark/benchmark.h>

namespace {

const float kFrame = 1.0f / 60;

void openData() {
    eng::test::openArchive({{"gamedata/zumazunk2.json", eng::test::readSource("data/gamedata/common/zumazunk2.json")}});
}

class EndlessChainRound : public ZM2GameLayer {
public:
    void onTimeUp(float) override { initGameTimer(kRoundSeconds, 0); }
};

// Five patterns on the path up to 70 % of it, the lead bubble a rainbow bomb with a shot on it.
bool layRainbowShot(ZM2GameLayer* game) {
    game->pushBubbleToMgr();
    for (int i = 0; i < 5; ++i) game->buildLine(false, 0);
    if (game->getChain().empty()) return false;
    const float lead = 0.7f * game->map().getFinishDistance();
    for (ZM2Bubble* b : game->getChain()) {
        b->setDistance(b->getDistance() + lead);
        game->placeOnPath(b);
    }
    game->changeLastBubble(1, ZM2Bubble::kRainbow);
    ZM2Bubble* shot = game->getNewBubble(ZM2Bubble::kBlue);
    shot->setPosition(game->getChain().back()->getPosition());
    game->setBullet(shot);
    game->setBulletDirection(eng::Point(0, 1));
    return true;
}

} // namespace

static void BM_Chain2SceneEntry(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    openData();
    for (auto _ : state) {
        benchsupport::quietRound(ZM2GameLayer::kGameType);
        ZM2GameScene* scene = ZM2GameScene::create();
        if (!scene) {
            state.SkipWithError("the chain round did not start");
            break;
        }
        director->runWithScene(scene);
        director->mainLoop(kFrame);
        director->mainLoop(kFrame);
        state.PauseTiming();
        director->reset();
        benchsupport::resetEngine();
        state.ResumeTiming();
    }
    director->reset();
}
BENCHMARK(BM_Chain2SceneEntry)->Unit(benchmark::kMicrosecond);

static void BM_Chain2BusiestFrame(benchmark::State& state) {
    eng::Director* director = benchsupport::resetEngine();
    openData();
    benchsupport::quietRound(ZM2GameLayer::kGameType);
    eng::Scene* scene = eng::Scene::create();
    auto* ui = new ZM2UILayer();
    ui->init();
    ui->autorelease();
    auto* game = new EndlessChainRound();
    game->init();
    game->autorelease();
    scene->addChild(ui, 1);
    scene->addChild(game, 0);
    director->runWithScene(scene);
    for (int i = 0; i < 600 && !game->isPlaying(); ++i) director->mainLoop(kFrame);
    if (!game->isPlaying()) {
        state.SkipWithError("the round never reached play");
        return;
    }
    game->setBuildDelay(1 << 30);
    game->newbieRules().clear();
    for (auto _ : state) {
        state.PauseTiming();
        if (!layRainbowShot(game)) {
            state.SkipWithError("the data file gave no pattern");
            break;
        }
        state.ResumeTiming();
        director->mainLoop(kFrame);
    }
    director->reset();
}
BENCHMARK(BM_Chain2BusiestFrame)->Unit(benchmark::kMicrosecond);

// The round played to its end and the frame that shows its result.
static const bool kChain2ResultFrame = benchsupport::registerResultFrame("Chain2ResultFrame", ZM2GameLayer::kGameType);
