// The process-wide instances live in this one translation unit so that their construction
// order is fixed: each may rely on those above it. Keep the order; add a line at its row.
//
//  1 g_Kakao        2 g_Setting      3 g_Account      4 g_Purchase    5 g_SoundLobby
//  6 g_Error        7 g_itemdata     8 g_Config       9 g_GameType   10 g_Tutorial
// 11 g_petdata     12 g_freeData
#include <string>

// 6
std::string g_Error;
