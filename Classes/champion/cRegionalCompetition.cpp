/*
 * Defines the single shared object that the header declares extern.
 */
#include "Classes/champion/cRegionalCompetition.h"

cRegionalCompetition g_rcdata;
