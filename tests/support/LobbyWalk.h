#pragma once
// Script steps of the end-to-end walks into the lobby (host/README.md has the step format):
// from the title through the notices and the touch screen to the main menu, then through the
// entry popups the main menu queues.
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace test {

// The scenario of the walks: the local player alone, with no friends.
constexpr const char* kLocalPlayerScenario = R"({"language": "en",
  "localUser": {"user_id": "u-local", "nickname": "Player", "mid": "m-0001",
                "profile_image_url": "http://127.0.0.1/profile/u-local.png"},
  "friends": {"friends_info": [], "app_friends_info": []}})";

// From the connect scene's title through the four notices of the server's table and the touch
// screen, until the main menu's ranking panel is up; then the seconds given to settle.
inline std::string titleToLobby(double settleSeconds = 0.5) {
    return R"(
  {"wait": "scene", "class": "cConnectScene", "timeout": 5},
  {"wait": "node", "path": "title_banner", "timeout": 5}, {"seconds": 0.5}, {"tap": "title_banner/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_banner"}, {"tap": "title_banner/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_notice"}, {"tap": "title_notice/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_notice"}, {"tap": "title_notice/mOk"},
  {"wait": "node", "path": "touchme", "timeout": 2}, {"seconds": 0.5}, {"tap": "touchme"},
  {"wait": "scene", "class": "cMainmenuScene", "timeout": 3}, {"wait": "node", "path": "main/mRoot/weekrank"},
  {"seconds": )" + std::to_string(settleSeconds) + "}";
}

// The entry popups taken away by the back key, one by one, until the node at the path shows.
inline std::string backUntil(const std::string& path) {
    return R"({"repeat": [{"back": true}], "every": 0.35, "until": {"wait": "node", "path": ")" + path +
           R"("}, "timeout": 10})";
}

// The bingo board the new player's account has due, the last of the entry popups: the back key
// is off while it is open, so its close button takes it away once it has opened.
inline std::string closeEntryBingo() {
    return R"({"wait": "node", "path": "main/bingo", "timeout": 3}, {"seconds": 0.6}, {"tap": "main/bingo/mClose"},
  {"seconds": 0.6})";
}

// A scenario in English of the local user "u-local" ("Player") and app friends (user id,
// nickname), every picture on the local server's picture host ("/profile/<id>.png").
inline std::string appFriendsScenario(const std::string& serverBase,
                                      const std::vector<std::pair<std::string, std::string>>& friends) {
    auto player = [&](const std::string& id, const std::string& name) {
        return R"({"user_id": ")" + id + R"(", "nickname": ")" + name + R"(", "profile_image_url": ")" + serverBase +
               "/profile/" + id + R"(.png"})";
    };
    std::string list;
    for (const auto& f : friends) list += (list.empty() ? "" : ",") + player(f.first, f.second);
    return R"({"language": "en", "localUser": )" + player("u-local", "Player") +
           R"(, "friends": {"friends_info": [], "app_friends_info": [)" + list + "]}}";
}

} // namespace test
} // namespace eng
