#include "Classes/rouletteGacha/cGachaData.h"

cGachaData g_gacha;
