// The process-wide instances live in this one translation unit so that their construction
// order is fixed: each may rely on those above it. Keep the order; add a line at its row.
//
//  1 g_Kakao        2 g_Setting      3 g_Account      4 g_Purchase    5 g_SoundLobby
//  6 g_Error        7 g_itemdata     8 g_Config       9 g_GameType   10 g_Tutorial
// 11 g_petdata     12 g_freeData
#include "Classes/core/AppDelegate.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cFreeServiceData.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/tutorial/cTutorial.h"
#include "Classes/pet/cPetData.h"

#include <string>

// 1
cKakao g_Kakao;
// 2
cSetting g_Setting;
// 3
cAccount g_Account;
// 4
cPurchase g_Purchase;
// 5
cSoundLobby g_SoundLobby;
// 6
std::string g_Error;
// 7
cItemData g_itemdata;
// 8 (with the version texts beside it)
cConfig g_Config;
const char* const g_Version = "1.0.8";
std::string g_strBuildVersion;
// 9
cGameType g_GameType;
// 10
cTutorial g_Tutorial;
// 11
cPetData g_petdata;
// 12
cFreeServiceData g_freeData;

// Built by static initialisation after the ordered rows; relies on none of them.
cBalanceTable g_BalanceTable;
// The next-goal ranking of the round; reads the social facade only when asked.
cGameScoreRank g_GameScoreRank;

// The lobby's current main layer: none until the title layer registers itself.
eng::Layer* g_CurrentMainLayer = nullptr;
