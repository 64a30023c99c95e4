/*
 * Holds the one watcher pointer, null until install() sets it.
 */
#include "Classes/GameUI/cRoundWatch.h"

cRoundWatcher* cRoundWatch::s_watcher = nullptr;
