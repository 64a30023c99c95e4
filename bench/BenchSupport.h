#pragma once
// The headless engine as a round runs it: no log on the console, a fresh director, the game's
// 480x800 frame and design size, and the packaged scene files of Resources/.
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <string>

namespace bench {

inline eng::Director* startHeadlessRound() {
    eng::setLogToStderr(false);
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::GLView::getInstance()->setFrameSize(480, 800);
    eng::GLView::getInstance()->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
    eng::FileUtils::getInstance()->setSearchPaths({std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
    return director;
}

} // namespace bench
