/*
 * Declares the region popup, the cell it repeats in its table, and the popup that questions
 * leaving without a region. The references run one way: the leave popup retains the choice, the
 * choice retains its table, and the cells point back to the choice without retaining it. Each
 * popup's show() hands the matching loader to the layout reader, keeps the animation manager it
 * gets back, and returns the popup for the caller to attach. Region index 0 stands for no region
 * throughout.
 */
#pragma once
// The region choice: every region of g_rcdata in two columns, the next (else the current)
// region marked at opening. OK on another region asks for confirmation and sends
// "area/change"; OK on the region shown at opening just closes. Cancel without a region first
// asks whether to leave without one (cRCRegionCloseLayer).
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ui/TableView.h"

#include <string>
#include <vector>

namespace eng {
class ControlButton;
class LabelTTF;
}
class cWeekRankLayer;
class cRCRegionSelectLayer;

// One region as the list shows it, copied from g_rcdata so that the table does not depend on the
// shared data while open.
struct cRCRegionRow {
    int index = 0;
    std::string name;
    // Orders by index alone; the name plays no part.
    bool operator<(const cRCRegionRow& other) const { return index < other.index; }
};

// Half of a table row: one region's button, mark and name. It keeps no selection state of its own
// and is told on each onUpdate() whether it is marked.
class cRCRegionSelectCell : public eng::Layer {
public:
    static constexpr const char* kLayout = "lb_ccb/town_select_cell.ccbi";
    static cRCRegionSelectCell* create();
    ~cRCRegionSelectCell() override;
    bool init() override;
    // Must be called before a tap can have an effect; without a layer, onSelect() only plays the
    // sound.
    void setTableLayer(cRCRegionSelectLayer* layer) { m_layer = layer; }
    void onUpdate(const cRCRegionRow* row, bool selected);
    void onSelect(eng::Ref* sender, unsigned int event);
    int getIndex() const { return m_index; }
    eng::Node* getMark() const { return m_mark; }
    eng::LabelTTF* getLabel() const { return m_label; }
    void onEnter() override { eng::Layer::onEnter(); }
    void onExit() override { eng::Layer::onExit(); }
    const char* getClassName() const override { return "cRCRegionSelectCell"; }

private:
    // The button, mark and label are retained by init() and released by the destructor. Each is
    // null if the layout lacks a node of that tag and class.
    eng::ControlButton* m_button = nullptr;
    eng::Node* m_mark = nullptr;
    eng::LabelTTF* m_label = nullptr;
    // Not retained separately; it lives as a child of the cell.
    eng::Node* m_root = nullptr;
    // The region reported on a tap, 0 until the first onUpdate().
    int m_index = 0;
    cRCRegionSelectLayer* m_layer = nullptr;   // the choice owns the table that owns this cell
};

// The popup is its own table data source, button target and animation delegate, so it has to
// detach itself from the table and the animation manager before it is destroyed.
class cRCRegionSelectLayer : public cPopupLayer,
                             public eng::CCBMemberVariableAssigner,
                             public eng::CCBSelectorResolver,
                             public eng::CCBAnimationManagerDelegate,
                             public eng::TableViewDataSource,
                             public eng::TableViewDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/town_select.ccbi";
    // Message for a change the server has applied. The next two are the confirmation texts, with
    // and without a current region.
    static constexpr int kTextDone = 512;
    static constexpr int kTextChange = 513;
    static constexpr int kTextJoin = 516;
    using sData = cRCRegionRow;

    static cRCRegionSelectLayer* create();
    // Built unattached; the panel (may be null) is refreshed when the choice closes.
    static cRCRegionSelectLayer* show(eng::Node* owner, cWeekRankLayer* panel);
    ~cRCRegionSelectLayer() override;
    bool init() override;

    // Stores the pointer without retaining it, yet the destructor releases it: the caller must
    // retain the panel first, as show() does.
    void setWeekRankLayer(cWeekRankLayer* panel) { m_panel = panel; }
    // Rebuilds the sorted copy of the regions but does not reload the table, which init() does not
    // need because no table exists yet.
    void getRegionList();
    void onSelect(int index);
    void onClose();
    void requestData();
    void requestDataN(eng::Node* node, void* data);
    // The confirmation's text for the selected region.
    std::string confirmText() const;

    int getSelected() const { return m_selected; }
    int getOpened() const { return m_opened; }
    const std::vector<sData>& getRegions() const { return m_regions; }
    eng::TableView* getTable() const { return m_table; }
    bool isClosing() const { return m_closing; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onCancel(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    const char* getClassName() const override { return "cRCRegionSelectLayer"; }

private:
    void sendChange();

    cWeekRankLayer* m_panel = nullptr;   // the lobby's panel outlives its popups
    eng::CCBAnimationManager* m_animationManager = nullptr;
    // Null until the first onEnter(), and for good when there are no regions.
    eng::TableView* m_table = nullptr;
    // The region marked now; 0 means none, and onOk() then refuses to go on.
    int m_selected = 0;
    // The region marked at opening, set once in init(). onOk() compares against it to avoid asking
    // the server for no change.
    int m_opened = 0;
    std::vector<sData> m_regions;
    // Makes OK, Cancel and onClose() ignore further calls once the exit has begun.
    bool m_closing = false;
};

// Asks a player without a region whether to leave anyway. Either button plays the same exit; they
// differ only in m_closeBoth, which finish() reads at the end.
class cRCRegionCloseLayer : public cPopupLayer,
                            public eng::CCBMemberVariableAssigner,
                            public eng::CCBSelectorResolver,
                            public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/town_popup.ccbi";
    static cRCRegionCloseLayer* create();
    static cRCRegionCloseLayer* show(eng::Node* owner, cRCRegionSelectLayer* choice);
    ~cRCRegionCloseLayer() override;
    bool init() override;
    void setSelectLayer(cRCRegionSelectLayer* choice);

    // Leaves the choice as well, whereas onOk() returns to it.
    void onClose(eng::Ref* sender, unsigned int event);
    void onOk(eng::Ref* sender, unsigned int event);

    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cRCRegionCloseLayer"; }

private:
    // Ends the popup after the exit sequence, or at once if there is none, and passes the answer
    // on to the choice.
    void finish();

    eng::CCBAnimationManager* m_animationManager = nullptr;
    cRCRegionSelectLayer* m_choice = nullptr;   // retained: the choice must outlive the answer
    // Written by the tapped button and read in finish(), since the answer must wait for the exit
    // animation.
    bool m_closeBoth = false;
    bool m_closing = false;
};

// Lets the layout reader create the popup class for a scene node, which show() then checks with a
// cast.
class cRCRegionSelectLayerLoader : public eng::CustomLayerLoader<cRCRegionSelectLayer> {
public:
    static cRCRegionSelectLayerLoader* loader();
};

class cRCRegionCloseLayerLoader : public eng::CustomLayerLoader<cRCRegionCloseLayer> {
public:
    static cRCRegionCloseLayerLoader* loader();
};
