#pragma once
// The platform records of the player and the player's friends, as the social facade keeps them.
// Platform fields come from the platform's JSON answers; server fields from the game server's
// ranking replies. g_Kakao creates and deletes every friend record; others only borrow them.
#include <cstdint>
#include <string>

namespace Json {
class Value;
}

// The local player, held by value inside the facade.
struct sLocalUser {
    std::string userId;
    std::string nickname;
    std::string profileImageUrl;
    std::string imageFile;      // local picture file name (cKakao::getFile)
    std::string mid;
    int32_t status = 0;
    bool messageBlocked = false;
    uint32_t character = 1;
    uint32_t lifeSentTime = 0;  // device time
    uint32_t score = 0;         // this week
    uint32_t scoreLastWeek = 0;
    uint32_t scoreBest = 0;
    bool blockMessage = false;
    bool blockSave = false;

    bool isblockmessage() const { return messageBlocked || blockMessage; }
    bool isblocksave() const { return blockSave; }
    bool isSleeper() const { return false; }
    bool isWakeupSended() const { return false; }
};

// A platform friend ("friends_info").
struct sFriend {
    std::string userId;
    std::string nickname;
    std::string profileImageUrl;
    std::string imageFile;
    std::string friendNickname;
    bool messageBlocked = false;
    bool supportedDevice = false;
};

// A friend who plays ("app_friends_info"), completed by the ranking replies.
struct sAppFriend {
    std::string userId;
    std::string nickname;
    std::string profileImageUrl;
    std::string imageFile;
    std::string friendNickname;
    bool messageBlocked = false;
    bool supportedDevice = false;
    uint32_t character = 1;
    uint32_t lifeSentTime = 0;  // device time of the last life sent to this friend
    uint32_t score = 0;         // this week
    uint32_t scoreLastWeek = 0;
    uint32_t scoreBest = 0;
    uint32_t beggedTime = 0;    // device time
    bool blockSave = false;
    bool blockMessage = false;
    bool sleeping = false;
    bool wakeupSended = false;
    int32_t petItemCode = 0;
    int32_t boastReceiveRewardCount = 0;

    bool isblockmessage() const { return messageBlocked || blockMessage; }
    bool isblocksave() const { return blockSave; }
    bool isSleeper() const { return sleeping; }
    bool isWakeupSended() const { return wakeupSended; }
    // The nickname fitted into 200 points at font size 20, with an ellipsis when cut.
    std::string getReduceNick() const;
};

// An extra row of the weekly ranking sent by the server (kind 2: the celebrity).
struct sEventFriend {
    std::string name;
    std::string pictureUrl;
    std::string coverUrl;
    std::string pictureFile;
    std::string coverFile;
    uint32_t score = 0;
    bool lifeSent = false;
    uint32_t character = 0;
    int32_t kind = 0;
    int32_t coin = 0;
    int32_t petCode = 1;
};

// One entry of the ranking order; sorting puts the highest score first. Equal scores come in
// no defined order.
struct sKakaoSort {
    std::string userId;
    uint32_t score = 0;
    bool operator<(const sKakaoSort& other) const { return score > other.score; }
};

// Nickname fitting shared by the records and the facade.
std::string kakaoReduceNick(const std::string& nickname);
