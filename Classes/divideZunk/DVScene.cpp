#include "Classes/divideZunk/DVScene.h"

#include "Classes/divideZunk/DVPatternMaker.h"
#include "games/cGameDataAhead.h"

DVScene* DVScene::create() {
    // The lobby makes the scene frames before it takes over: the round's pattern table is parsed
    // on the reads worker meanwhile, not in the entry frame (where it was over a third of its work).
    cGameDataAhead::parse(DVPatternMaker::kFile);
    auto* scene = new DVScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}
