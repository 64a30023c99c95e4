#pragma once
// Every action header at once, for game code.
#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ActionGrid.h"
#include "engine/actions/ActionSpline.h"
