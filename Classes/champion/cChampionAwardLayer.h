#pragma once
// The previous tournament's award list. Only its data part is here: the rows the replies hand
// over ("earlier-tour"), named from the app friends or the local user. The award popup itself
// comes with the competition screens.
#include <string>
#include <vector>

namespace Json {
class Value;
}
namespace eng {
class Node;
}

class cChampionAwardLayer {
public:
    struct sTourAward {
        std::string userId;
        std::string name;
        std::string pictureUrl;
        std::string pictureFile;
        int percentage = 0;
        int character = 0;
        int score = 0;
        bool IsProfileImage() const { return !pictureFile.empty(); }
    };

    // Rebuilds the list from the object's "ranking" array; rows of players who are neither
    // app friends nor the local user are skipped.
    static void setData(const Json::Value& earlierTour);
    // True when the list is empty.
    static bool isAwardList() { return s_rankList.empty(); }
    static void clearAwardList() { s_rankList.clear(); }
    static const std::vector<sTourAward>& getAwardList() { return s_rankList; }
    // The award popup comes with the competition screens; until then none is made.
    static eng::Node* show(eng::Node* /*parent*/) { return nullptr; }

private:
    static std::vector<sTourAward> s_rankList;
};
