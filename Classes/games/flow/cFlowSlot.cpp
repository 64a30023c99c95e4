/*
 * Draws one board cell and answers whether a drag touches it. Init(type) loads the cat and its
 * effect once for the cell's kind; Init(index, note) follows at each placement and resets what the
 * last board left. From then on the note decides whether SetAni does anything, and the index
 * decides the shape of hitRect, on which both hit tests rest. The note is kept as a pointer, so
 * the board it belongs to must outlive its use here.
 */
#include "games/flow/cFlowSlot.h"

#include "games/flow/cFlowEffect.h"
#include "games/flow/cFlowLayer.h"
#include "games/flow/cFlowNoteMaker.h"

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>

namespace {
// The index is the colour type. The order must match kCatEffects and kBoxes, or a cat would get
// another colour's effect or box.
const char* const kCats[7] = {"game_ccb/flow_bonus.ccbi",      "game_ccb/flow_cat_blue.ccbi",  "game_ccb/flow_cat_green.ccbi",
                              "game_ccb/flow_cat_purple.ccbi", "game_ccb/flow_cat_red.ccbi",   "game_ccb/flow_cat_white.ccbi",
                              "game_ccb/flow_cat_yellow.ccbi"};
const char* const kCatEffects[7] = {
    "game_ccb/flow_eff_bonus.ccbi",      "game_ccb/flow_eff_cat_blue.ccbi", "game_ccb/flow_eff_cat_green.ccbi",
    "game_ccb/flow_eff_cat_purple.ccbi", "game_ccb/flow_eff_cat_red.ccbi",  "game_ccb/flow_eff_cat_white.ccbi",
    "game_ccb/flow_eff_cat_yellow.ccbi"};
// The bonus pair's path shows the red box (the art has no yellow one for it); red has two "_".
const char* const kBoxes[7] = {"flow_box__red.png",    "flow_box_blue.png",  "flow_box_green.png", "flow_box_purple.png",
                               "flow_box__red.png",    "flow_box_white.png", "flow_box_yellow.png"};
const char* const kAnis[4] = {"cat_idle", "cat_right", "cat_miss", "cat_touch"};

// The sign tells on which side of the line o-a the point b lies, and 0 means on it. With o (0,0),
// a (2,0) and b (1,3) the result is 2 x 3 - 0 x 1 = 6, the left side.
float cross(const eng::Point& o, const eng::Point& a, const eng::Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Tests only the bounding box, so it holds just for a p already known to lie on the line through a
// and b.
bool onSegment(const eng::Point& p, const eng::Point& a, const eng::Point& b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}
// Whether segments ab and cd meet (touching counts).
bool segmentsMeet(const eng::Point& a, const eng::Point& b, const eng::Point& c, const eng::Point& d) {
    const float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    // A true crossing has the ends of each segment strictly on opposite sides of the other. An end
    // that lies exactly on the other line gives 0 and is left to the checks below.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && onSegment(a, c, d)) || (d2 == 0 && onSegment(b, c, d)) || (d3 == 0 && onSegment(c, a, b)) ||
           (d4 == 0 && onSegment(d, a, b));
}
bool contains(const eng::Rect& r, const eng::Point& p) {
    return p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y && p.y <= r.origin.y + r.size.height;
}
} // namespace

cFlowSlot* cFlowSlot::create() {
    auto* slot = new cFlowSlot();
    if (!slot->init()) {
        delete slot;
        return nullptr;
    }
    slot->autorelease();
    return slot;
}

cFlowSlot::~cFlowSlot() { m_cat.ReleaseManager(); }

void cFlowSlot::Init(int type) {
    m_kind = type;
    // A plain cell stops here with no cat and no effect, which is why the other methods test both
    // for null.
    if (type < 0 || type > 6) return;
    m_cat.node = g_CCBIDataManager.loadbyCache(kCats[type], this, &m_cat.animationManager);
    if (m_cat.node) addChild(m_cat.node, 1);
    m_effect = cFlowEffect::create();
    if (!m_effect) return;
    m_effect->Initccb(kCatEffects[type]);
    addChild(m_effect, 1);
}

void cFlowSlot::Init(int index, const sFlowNote* note) {
    m_pointGot = false;
    m_index = index;
    // Must be set before SetAni(0) below, which asks IsBlock() and would otherwise judge by the
    // previous board's note.
    m_note = note;
    m_lastAni = "";
    HideBg();
    if (m_cat.node) {
        m_cat.node->setScale(cFlowLayer::GetObjScale());
        SetAni(0);
    }
    if (m_effect) {
        m_effect->SetVisible(false);
        m_effect->setScale(cFlowLayer::GetObjScale());
    }
}

bool cFlowSlot::IsBlock() const { return m_note && m_note->IsBlock(); }

void cFlowSlot::SetAni(int n) {
    if (!IsBlock() || n < 0 || n > 3) return;
    m_lastAni = kAnis[n];
    m_cat.SetAni(kAnis[n], false);
}

void cFlowSlot::Success() {
    SetAni(1);
    if (!m_effect) return;
    m_effect->SetVisible(true);
    m_effect->SetAni("cat_touch", 0, true);
}

void cFlowSlot::ShowBg(int type) {
    if (type < 0 || type > 6) return;
    // The box is made at the first link over this cell and kept; later calls only show it again
    // and swap its frame.
    if (!m_boxSprite) {
        m_boxSprite = eng::Sprite::createWithSpriteFrameName(kBoxes[type]);
        if (!m_boxSprite) m_boxSprite = eng::Sprite::create();   // without the sheet the box still records its state
        if (!m_boxSprite) return;
        m_boxSprite->setScale(cFlowLayer::GetObjScale());
        m_boxSprite->setOpacity(100);
        addChild(m_boxSprite, 0);
        return;
    }
    m_boxSprite->setVisible(true);
    m_boxSprite->setOpacity(100);
    m_boxSprite->setScale(cFlowLayer::GetObjScale());
    m_boxSprite->setDisplayFrameName(kBoxes[type]);
}

void cFlowSlot::HideBg() {
    if (m_boxSprite) m_boxSprite->setVisible(false);
}

// For an 80 x 80 cell at (100,100) and inset 1, a middle row gives (61,61,78,78), the top row
// (61,61,78,128) and the bottom row (61,11,78,128), whose upper edge stays at 139.
eng::Rect cFlowSlot::hitRect(int inset) const {
    const float w = getContentSize().width, h = getContentSize().height;
    const float half = static_cast<float>(static_cast<int>(w) / 2);
    const float x0 = getPositionX() - half, y0 = getPositionY() - half;
    const int row = m_index / 6;
    // The outer rows reach 50 points further off the board than a middle row's rectangle.
    const float tall = h - 2 * inset + 50;
    if (row == 0) return eng::Rect(x0 + inset, y0 + inset, w - 2 * inset, tall);
    // Boards are square, so the column count serves as the row count: with 5 columns, row 4 is the
    // last.
    if (row + 1 == cFlowLayer::GetColumnCount()) return eng::Rect(x0 + inset, y0 - 50 + inset, w - 2 * inset, tall);
    return eng::Rect(x0 + inset, y0 + inset, w - 2 * inset, h - 2 * inset);
}

bool cFlowSlot::IsIn(const eng::Point& point) const { return contains(hitRect(1), point); }

// Catches a cell that a fast drag jumped over between two touch points. A segment wholly inside
// crosses no edge, so the end point is tested first; one that starts inside and leaves must cross
// an edge.
bool cFlowSlot::IsInSegment(const eng::Point& from, const eng::Point& to) const {
    const eng::Rect r = hitRect(4);
    if (contains(r, to)) return true;
    const float minX = r.origin.x, maxX = r.origin.x + r.size.width, minY = r.origin.y, maxY = r.origin.y + r.size.height;
    const eng::Point edges[4][2] = {{{minX, maxY}, {maxX, maxY}},   // top
                                    {{minX, minY}, {maxX, minY}},   // bottom
                                    {{maxX, maxY}, {maxX, minY}},   // right
                                    {{minX, maxY}, {minX, minY}}};  // left
    for (const auto& e : edges)
        if (segmentsMeet(from, to, e[0], e[1])) return true;
    return false;
}
