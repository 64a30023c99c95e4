/*
 * Has only empty bodies, so the load in cM3Layer::init changes nothing.
 */
#include "Classes/games/match3/cM3NoteMaker.h"

cM3NoteMaker::cM3NoteMaker() {}

cM3NoteMaker::~cM3NoteMaker() {}

void cM3NoteMaker::load() {}
