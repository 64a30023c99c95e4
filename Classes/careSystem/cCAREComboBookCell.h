#pragma once
// One cell of the combo book, read from "care_ccb/care_combo_list.ccbi": a succeeded combo shows
// its picture and opens its card when tapped; one not yet succeeded shows a lock and ignores taps.
// The book recycles cells as it scrolls, so a cell is refilled with another combo number.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

class cCAREComboBookLayer;

class cCAREComboBookCell : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr const char* kLayout = "care_ccb/care_combo_list.ccbi";
    static constexpr int kTagPicture = 10001;
    static constexpr int kTagLocked = 10002;
    static constexpr int kTagButton = 10003;

    static cCAREComboBookCell* create();
    // Built unattached; nullptr when the file does not give the cell.
    static cCAREComboBookCell* load(eng::Ref* owner, int comboNumber, bool succeeded);
    ~cCAREComboBookCell() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    bool init() override;

    // Fills the cell from the combo table: picture or lock, and the touch only when succeeded.
    void fill(int comboNumber);
    void setComboIndex(int number) { m_comboNumber = number; }
    int getComboIndex() const { return m_comboNumber; }
    void setIsSuccessCell(bool succeeded) { m_succeeded = succeeded; }
    bool getSuccessCell() const { return m_succeeded; }
    void setBookLayer(cCAREComboBookLayer* book) { m_book = book; }
    void setAni(eng::CCBAnimationManager* manager);
    // Takes the cell off the book and gives back its manager.
    void Release();
    void onPressed(eng::Ref* sender, unsigned int event);
    const char* getClassName() const override { return "cCAREComboBookCell"; }

private:
    cCAREComboBookCell() = default;

    bool m_succeeded = false;
    int m_comboNumber = 0;
    cCAREComboBookLayer* m_book = nullptr;                   // not owned: the book holds the cell
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
};

class cCAREComboBookCellLoader : public eng::CustomLayerLoader<cCAREComboBookCell> {
public:
    static cCAREComboBookCellLoader* loader();
};
