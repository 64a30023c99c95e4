#pragma once
// The tournament hall of fame: my friends and me by medals won (the highest kind first), each
// row with its rank, picture, name and the five medal counts; a long list opens at my row.
// The "halloffame" reply rebuilds the class-wide list, which stays until the next reply.
#include "Classes/popup/cChampionTableLayer.h"

#include <string>
#include <vector>

namespace Json {
class Value;
}

class cChampionHallofFameLayer : public cChampionTableLayer {
public:
    static constexpr const char* kLayout = "lb_ccb/champion_fame.ccbi";
    static constexpr const char* kCellLayout = "lb_ccb/champion_fame_cell.ccbi";
    static constexpr int kFocusBelowTop = 216;

    struct sHallofFame {
        std::string userId;
        std::string name;
        std::string pictureUrl;
        std::string pictureFile;
        int medals[5] = {0, 0, 0, 0, 0};
        int rank = 0;
        bool IsProfileImage() const { return !pictureFile.empty(); }
    };

    // Reads the reply's "ranking" (friends and me only), then show(owner).
    static cChampionHallofFameLayer* show(eng::Node* owner, const Json::Value& detail);
    // Null while the list is empty.
    static cChampionHallofFameLayer* show(eng::Node* owner);
    // A copy of the list, sorted and ranked 1, 2, 3, ...
    static void setHallofFameList(const std::vector<sHallofFame>& list);
    static bool isEmptyHallofFameList() { return s_rankList.empty(); }
    static const std::vector<sHallofFame>& getHallofFameList() { return s_rankList; }
    // Row a before row b: more medals of the first kind that differs, then the names with A to
    // Z lowered, then the user ids.
    static bool before(const sHallofFame& a, const sHallofFame& b);
    // The content offset that puts the row's top edge 216 points below the view's top (the
    // list's ends clamp it; -1 gives the top).
    static int focusOffset(int row, int rows);

    static cChampionHallofFameLayer* create();
    bool init() override;
    int get(const std::string& userId) const;
    void setFocus(int row);
    void myFocus();
    const char* getClassName() const override { return "cChampionHallofFameLayer"; }

protected:
    int rowCount() const override { return static_cast<int>(s_rankList.size()); }
    const char* cellLayout() const override { return kCellLayout; }
    void updateCellNode(int row, eng::Node* node) override;
    Picture pictureOf(int row) const override;
    void afterTable() override { myFocus(); }

private:
    cChampionHallofFameLayer();
    static std::vector<sHallofFame> s_rankList;
};

class cChampionHallofFameLayerLoader : public eng::CustomLayerLoader<cChampionHallofFameLayer> {
public:
    static cChampionHallofFameLayerLoader* loader();
};
