#pragma once
// The award list of the tournament that ended: my friends and me from its "ranking", best
// score first, with rank, picture, name, character, score and the medal of each standing.
// The replies fill the class-wide list ("earlier-tour"); the lobby shows the popup while the
// list holds rows, and closing it empties the list, so one filling shows once.
#include "Classes/popup/cChampionTableLayer.h"

#include <string>
#include <vector>

namespace Json {
class Value;
}

class cChampionAwardLayer : public cChampionTableLayer {
public:
    static constexpr const char* kLayout = "lb_ccb/champion_award.ccbi";
    static constexpr const char* kCellLayout = "lb_ccb/champion_award_cell.ccbi";

    struct sTourAward {
        std::string userId;
        std::string name;
        std::string pictureUrl;
        std::string pictureFile;
        int percentage = 0;
        int character = 0;
        int score = 0;
        bool IsProfileImage() const { return !pictureFile.empty(); }
        // The higher score first.
        bool operator<(const sTourAward& other) const { return score > other.score; }
    };

    // Rebuilds the list from the object's "ranking" array; rows of players who are neither
    // app friends nor the local user are skipped.
    static void setData(const Json::Value& earlierTour);
    // True when the list is empty (the lobby shows the popup on false).
    static bool isAwardList() { return s_rankList.empty(); }
    static void clearAwardList() { s_rankList.clear(); }
    static void setAwardList(const std::vector<sTourAward>& list);
    static const std::vector<sTourAward>& getAwardList() { return s_rankList; }
    // The medal badge of a standing, null for no medal.
    static const char* badgeFrame(int percentage);

    static cChampionAwardLayer* create();
    // Built unattached with the list sorted; null for an empty list or a missing scene file.
    static cChampionAwardLayer* show(eng::Node* owner);
    bool init() override;
    const char* getClassName() const override { return "cChampionAwardLayer"; }

protected:
    int rowCount() const override { return static_cast<int>(s_rankList.size()); }
    const char* cellLayout() const override { return kCellLayout; }
    void updateCellNode(int row, eng::Node* node) override;
    Picture pictureOf(int row) const override;
    void left() override { clearAwardList(); }

private:
    cChampionAwardLayer();
    static std::vector<sTourAward> s_rankList;
};

class cChampionAwardLayerLoader : public eng::CustomLayerLoader<cChampionAwardLayer> {
public:
    static cChampionAwardLayerLoader* loader();
};
