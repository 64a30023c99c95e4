#pragma once
// One page of the pet book: group headings and cells of three, built from the catalogue, and
// the culling that gives only the cells near the visible window their animated pet.
#include "Classes/pet/cPetBookPopupLayer.h"

#include "engine/node/Layer.h"

#include <cstddef>
#include <map>
#include <vector>

class cPetBookPopupCategoryTag;
class cPetBookPopupListCell;

class cPetBookPopupContent : public eng::Layer {
public:
    static constexpr int kHeadingHeight = 40;
    static constexpr int kRowHeight = 138;
    static constexpr int kMargin = 69;   // half a row: what still counts as on screen

    static cPetBookPopupContent* create();
    ~cPetBookPopupContent() override;

    void createContent(int page);
    // createContent in parts: the groups and the layout first (every place and the height),
    // then the headings and cells, at most `most` of them a call; true once all are built.
    void beginContent(int page);
    bool buildItems(size_t most);
    bool isComplete() const { return mNext >= mPlan.size(); }
    int getOffset() const { return mHeight; }
    static int getContentHeight() { return static_cast<int>(cPetBookPopupLayer::kViewHeight); }
    void visibleByViewOffset(const eng::Point& offset);
    // The group keys of a page in the order they are shown.
    static std::vector<int> groupKeys(int page);

    int getPage() const { return mPage; }
    const std::map<int, std::vector<cPetBookPopupLayer::sData>>& getGroups() const { return mGroups; }
    const std::vector<cPetBookPopupCategoryTag*>& getHeadings() const { return mHeadings; }
    const std::vector<cPetBookPopupListCell*>& getCells() const { return mCells; }

    const char* getClassName() const override { return "cPetBookPopupContent"; }

private:
    int mPage = 0;
    eng::Node* mInner = nullptr;   // a child
    std::vector<cPetBookPopupCategoryTag*> mHeadings;   // children of the inner node
    std::vector<cPetBookPopupListCell*> mCells;         // children of the inner node
    std::map<int, std::vector<cPetBookPopupLayer::sData>> mGroups;
    int mHeight = 0;
    struct Item {
        bool heading;
        int key;
        size_t index;   // in the group
        eng::Point at;
    };
    std::vector<Item> mPlan;   // top to bottom
    size_t mNext = 0;          // the next item of the plan to build
};
