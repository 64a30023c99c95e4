/*
 * Forwards the list position to accountlinks::gameTypeAt and returns its answer unchanged.
 */
#include "Classes/layer/cGameSelectTable.h"

#include "Classes/data/cAccountLinks.h"

int cGameSelectTable::GetGameTypeFromOrder(int i) { return accountlinks::gameTypeAt(i); }
