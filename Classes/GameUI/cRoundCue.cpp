/*
 * Makes a round's start image and plays its one-shot look: make() leaves it hidden under the
 * parent, and run() resets it, animates it and then calls back.
 */
#include "Classes/GameUI/cRoundCue.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

eng::Sprite* cRoundCue::make(eng::Node* parent, const char* frame) {
    eng::Sprite* cue = eng::Sprite::createWithSpriteFrameName(frame);
    if (!cue) {
        eng::log("cRoundCue: no sprite frame %s", frame);
        cue = eng::Sprite::create();
    }
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    cue->setPosition(eng::Point(w.width / 2, w.height / 2));
    cue->setVisible(false);
    parent->addChild(cue, 1);
    return cue;
}

void cRoundCue::run(eng::Sprite* cue, eng::Ref* target, eng::SEL_CallFuncND done, void* data, float scale) {
    // A second run (after bought time) starts from the cue's full look again.
    cue->stopAllActions();
    // An earlier run ended at opacity 0 and 1.4 times its scale, so both are set back.
    cue->setOpacity(255);
    cue->setScale(scale);
    cue->setVisible(true);
    // The pair lasts as long as its longer part, so the call comes at 0.7 s; with scale 2 the cue
    // grows to 2.8.
    auto* look = eng::Spawn::createWithTwoActions(eng::FadeOut::create(0.7f), eng::ScaleTo::create(0.5f, 1.4f * scale));
    cue->runAction(eng::Sequence::createWithTwoActions(look, eng::CallFuncND::create(target, done, data)));
}
