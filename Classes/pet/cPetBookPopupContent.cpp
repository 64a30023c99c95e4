/*
 * Lays out one page of the pet book in two stages and switches its cells on and off as it scrolls.
 * beginContent groups and sorts the pets and writes a plan of positions, which fixes the height
 * before any cell exists; buildItems then turns the plan into headings and cells, in one call or
 * many. Depth is counted downwards from the top, so nodes sit at negative y under an inner node
 * raised by the full height.
 */
#include "Classes/pet/cPetBookPopupContent.h"

#include "Classes/data/cAccount.h"
#include "Classes/pet/cPetBookPopupCategoryTag.h"
#include "Classes/pet/cPetBookPopupListCell.h"
#include "Classes/pet/cPetData.h"

#include <algorithm>

cPetBookPopupContent* cPetBookPopupContent::create() {
    auto* p = new cPetBookPopupContent();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPetBookPopupContent::~cPetBookPopupContent() = default;

std::vector<int> cPetBookPopupContent::groupKeys(int page) {
    // Effect categories 2 to 4 have no group of their own on the effect page.
    return page == 0 ? std::vector<int>{4, 3, 2, 1} : std::vector<int>{0, 1, 5};
}

void cPetBookPopupContent::createContent(int page) {
    beginContent(page);
    buildItems(mPlan.size());
}

void cPetBookPopupContent::beginContent(int page) {
    mPage = page;
    mGroups.clear();
    for (const auto& p : g_petdata.getPetContainer()) {
        const cPetData::sData& d = p.second;
        cPetBookPopupLayer::sData entry(d.grade, p.first, g_Account.isRegisteredPet(p.first), d.name, d.effectCategory);
        mGroups[page == 0 ? d.grade : d.effectCategory].push_back(entry);
    }
    // Sorting has to come before the plan, whose items refer to pets by their index in the sorted
    // group.
    for (auto& g : mGroups) std::stable_sort(g.second.begin(), g.second.end());

    if (mInner) mInner->removeFromParentAndCleanup(true);
    mHeadings.clear();
    mCells.clear();
    mPlan.clear();
    mNext = 0;
    mInner = eng::Node::create();
    addChild(mInner);

    int h = 0;
    for (int key : groupKeys(page)) {
        auto it = mGroups.find(key);
        if (it == mGroups.end()) continue;
        mPlan.push_back({true, key, 0, eng::Point(205, static_cast<float>(-h - 20))});
        h += kHeadingHeight;
        const std::vector<cPetBookPopupLayer::sData>& group = it->second;
        for (size_t i = 0; i < group.size(); ++i) {
            const int column = static_cast<int>(i % 3);
            // For a group of four right under the first heading, the fourth pet has i = 3, so
            // column 0 and x = 69, at depth 40 + 138 + 69 = 247. The height grows at the end of a
            // row, full or not, and ends at 316.
            mPlan.push_back({false, key, i, eng::Point(static_cast<float>(column * 138 + 69), static_cast<float>(-h - 69))});
            if (column == 2 || i + 1 == group.size()) h += kRowHeight;
        }
    }
    mInner->setPositionY(static_cast<float>(h));
    mHeight = h;
}

bool cPetBookPopupContent::buildItems(size_t most) {
    for (; most > 0 && mNext < mPlan.size(); --most, ++mNext) {
        const Item& item = mPlan[mNext];
        if (item.heading) {
            if (cPetBookPopupCategoryTag* heading = cPetBookPopupCategoryTag::create()) {
                heading->setCategory(mPage, item.key);
                heading->setPosition(item.at);
                mInner->addChild(heading);
                mHeadings.push_back(heading);
            }
        } else if (cPetBookPopupListCell* cell = cPetBookPopupListCell::create()) {
            cell->setData(&mGroups.at(item.key)[item.index]);
            cell->setPosition(item.at);
            mInner->addChild(cell);
            mCells.push_back(cell);
        }
    }
    return isComplete();
}

void cPetBookPopupContent::visibleByViewOffset(const eng::Point& offset) {
    // v is the depth of the window's lower edge. With a height of 1000 and the view at the top,
    // the offset is 493 - 1000 = -507 and v is 493, so nodes at depths between -69 and 562 count
    // as on screen.
    const int v = static_cast<int>(offset.y + static_cast<float>(mHeight));
    const auto onScreen = [v](const eng::Node* node) {
        const int d = static_cast<int>(-node->getPositionY());
        return d - kMargin < v && d + getContentHeight() + kMargin > v;
    };
    for (cPetBookPopupCategoryTag* heading : mHeadings) heading->setVisible(onScreen(heading));
    for (cPetBookPopupListCell* cell : mCells) {
        if (onScreen(cell))
            cell->onVisible();
        else
            cell->onInvisible();
    }
}
