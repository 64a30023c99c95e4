#pragma once
// What the frame benchmarks share: a quiet, freshly reset headless engine with the 480 x 800
// design size and the packaged scene files of Resources/.
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <string>

namespace benchsupport {

inline eng::Director* resetEngine() {
    eng::setLogToStderr(false);
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::GLView::getInstance()->setFrameSize(480, 800);
    eng::GLView::getInstance()->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
    eng::FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
    return director;
}

// Makes the next round of `gameType` start straight into play, however many rounds the process
// has run before: no tutorial and no round-start item offer, whose counter would otherwise come
// due in a later repetition of the same benchmark and hold the round at its ready screen.
inline void quietRound(int gameType) {
    cMainmenuLayer::setGameType(gameType);
    g_Setting.IncreaseGameCount(gameType);
    g_Setting.IncreaseGameCount(gameType);
    g_Setting.setHideTutorialWhenNextPlay(gameType);
    g_Setting.resetSuperItem(gameType);
}

} // namespace benchsupport
