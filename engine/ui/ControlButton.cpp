/*
 * Shows one title label and one background out of per-state maps and turns a tracked touch into
 * control events. needsLayout() picks the nodes for getState(), falling back to the normal
 * state's, then sizes the button and centres and scales the title. m_inLayout keeps that pass from
 * running inside itself and holds it off during init. A touch goes through ccTouchBegan(), any
 * moves, and then ccTouchEnded() or ccTouchCancelled(); m_pushed says that a press is under way
 * and m_scrolledAway that a scroll view has taken it over.
 */
#include "engine/ui/ControlButton.h"

#include "engine/label/LabelProtocol.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/touch/Touch.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
// getTitleForState() returns a reference, so its no-title case needs a string that outlives the
// call.
const std::string kEmpty;
// Fixed levels keep the title above the background in whatever order the two are set or replaced.
enum { kZBackground = -1, kZTitle = 1 };

// A scroll view above the node that the current touch is dragging.
bool draggedByScrollView(const Node* node) {
    // The walk goes on past a view that is locked or not being dragged, so with nested views an
    // outer one can still claim the touch.
    for (const Node* n = node->getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<const ScrollView*>(n))
            if (view->isTouchMoved() && !view->isScrollLocked()) return true;
    return false;
}
} // namespace

ControlButton* ControlButton::create() {
    auto* b = new ControlButton();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

ControlButton* ControlButton::create(Node* label, Scale9Sprite* background) {
    auto* b = new ControlButton();
    if (!b->initWithLabelAndBackgroundSprite(label, background)) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    return create(LabelTTF::create(title, fontName, fontSize), Scale9Sprite::create());
}

// Each mapped node was retained by its setter, apart from being a child; that reference is given
// back here.
ControlButton::~ControlButton() {
    for (auto& kv : m_titleLabels) kv.second->release();
    for (auto& kv : m_backgrounds) kv.second->release();
}

bool ControlButton::init() { return initWithLabelAndBackgroundSprite(LabelTTF::create("", "Helvetica", 12), Scale9Sprite::create()); }

bool ControlButton::initWithLabelAndBackgroundSprite(Node* label, Scale9Sprite* background) {
    if (!Control::init()) return false;
    // A label of the wrong kind fails the init before any child is added, and create() then
    // deletes the button and returns null.
    if (label && !dynamic_cast<LabelProtocol*>(label)) return false;
    // The setters below ask for layouts of their own, which return at once while this is set. It
    // must be cleared before the final needsLayout(), or that one would do nothing too.
    m_inLayout = true;   // one layout at the end
    m_pushed = false;
    m_zoomOnTouchDown = true;
    m_adjustBackgroundImage = true;
    m_preferredSize = Size();
    m_labelAnchorPoint = Point(0.5f, 0.5f);
    // Highlighted and disabled get entries of their own, so a later change of the normal colour
    // does not reach them. Selected gets none and follows the normal colour.
    setTitleColorForState(Color3B(255, 255, 255), kControlStateNormal);
    setTitleColorForState(Color3B(255, 255, 255), kControlStateHighlighted);
    setTitleColorForState(Color3B(255, 255, 255), kControlStateDisabled);
    if (label) {
        setTitleLabelForState(label, kControlStateNormal);
        // The label's own text is taken over as the normal title; otherwise the layout, which
        // writes the stored title into the label, would blank it.
        setTitleForState(dynamic_cast<LabelProtocol*>(label)->getString(), kControlStateNormal);
    }
    if (background) setBackgroundSpriteForState(background, kControlStateNormal);
    m_inLayout = false;
    needsLayout();
    return true;
}

void ControlButton::setTitleForState(const std::string& title, unsigned int state) {
    m_titles[state] = title;
    // Other states may be showing the normal title through the fallback, so a change to it lays
    // out in any state. A title for another state matters only while that state is current.
    if (getState() == state || state == kControlStateNormal) needsLayout();
}

const std::string& ControlButton::getTitleForState(unsigned int state) const {
    auto it = m_titles.find(state);
    if (it != m_titles.end()) return it->second;
    it = m_titles.find(kControlStateNormal);
    return it != m_titles.end() ? it->second : kEmpty;
}

void ControlButton::setTitleColorForState(const Color3B& color, unsigned int state) {
    m_titleColors[state] = color;
    if (getState() == state) needsLayout();
}

Color3B ControlButton::getTitleColorForState(unsigned int state) const {
    auto it = m_titleColors.find(state);
    if (it != m_titleColors.end()) return it->second;
    it = m_titleColors.find(kControlStateNormal);
    return it != m_titleColors.end() ? it->second : Color3B(255, 255, 255);
}

void ControlButton::setTitleLabelForState(Node* label, unsigned int state) {
    if (label && !dynamic_cast<LabelProtocol*>(label)) return;
    auto it = m_titleLabels.find(state);
    if (it != m_titleLabels.end()) {
        if (it->second == label) return;
        // Taken out of the tree first, while the map's reference still keeps the node alive.
        removeChild(it->second, true);
        it->second->release();
        m_titleLabels.erase(it);
    }
    if (label) {
        label->retain();
        m_titleLabels[state] = label;
        // Stays hidden until a layout finds that it belongs to the current state.
        label->setVisible(false);
        addChild(label, kZTitle);
    }
    needsLayout();
}

Node* ControlButton::getTitleLabelForState(unsigned int state) const {
    auto it = m_titleLabels.find(state);
    if (it != m_titleLabels.end()) return it->second;
    it = m_titleLabels.find(kControlStateNormal);
    return it != m_titleLabels.end() ? it->second : nullptr;
}

void ControlButton::setTitleTTFForState(const std::string& fontName, unsigned int state) {
    // Through the fallback this can be the normal state's label, and the new font then shows in
    // each state that shares it. A label that is not a LabelTTF is left alone.
    if (auto* ttf = dynamic_cast<LabelTTF*>(getTitleLabelForState(state))) {
        ttf->setFontName(fontName);
        needsLayout();
    }
}

void ControlButton::setTitleTTFSizeForState(float size, unsigned int state) {
    if (auto* ttf = dynamic_cast<LabelTTF*>(getTitleLabelForState(state))) {
        ttf->setFontSize(size);
        needsLayout();
    }
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, unsigned int state) {
    auto it = m_backgrounds.find(state);
    if (it != m_backgrounds.end()) {
        // Setting the sprite already held stops here, before it could be removed and released.
        if (it->second == sprite) return;
        removeChild(it->second, true);
        it->second->release();
        m_backgrounds.erase(it);
    }
    if (sprite) {
        sprite->retain();
        m_backgrounds[state] = sprite;
        sprite->setVisible(false);
        sprite->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(sprite, kZBackground);
        // A background that arrives after setPreferredSize() is brought to the size the earlier
        // ones were given there.
        if (m_preferredSize.width > 0 && m_preferredSize.height > 0) sprite->setPreferredSize(m_preferredSize);
    }
    needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, unsigned int state) {
    if (Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame)) setBackgroundSpriteForState(sprite, state);
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(unsigned int state) const {
    auto it = m_backgrounds.find(state);
    if (it != m_backgrounds.end()) return it->second;
    it = m_backgrounds.find(kControlStateNormal);
    return it != m_backgrounds.end() ? it->second : nullptr;
}

void ControlButton::setPreferredSize(const Size& size) {
    m_preferredSize = size;
    // Both sides must be positive. A size such as 100 x 0 is stored but counts as none, and the
    // button goes back to wrapping its title.
    if (size.width > 0 && size.height > 0) {
        m_adjustBackgroundImage = false;
        for (auto& kv : m_backgrounds) kv.second->setPreferredSize(size);
    } else {
        m_adjustBackgroundImage = true;
    }
    needsLayout();
}

// Makes no difference to the size while a positive preferred size is set, because needsLayout()
// tests that first.
void ControlButton::setAdjustBackgroundImage(bool adjust) {
    m_adjustBackgroundImage = adjust;
    needsLayout();
}

void ControlButton::setMargins(int marginH, int marginV) {
    m_marginH = marginH;
    m_marginV = marginV;
    needsLayout();
}

void ControlButton::setLabelAnchorPoint(const Point& p) {
    m_labelAnchorPoint = p;
    needsLayout();
}

void ControlButton::needsLayout() {
    if (m_inLayout) return;
    m_inLayout = true;
    const unsigned int state = getState();

    Node* label = getTitleLabelForState(state);
    // Compares nodes, not states, so a state without a label of its own keeps the normal one
    // visible while the rest are hidden.
    for (auto& kv : m_titleLabels) kv.second->setVisible(kv.second == label);
    Size labelSize;
    if (label) {
        // The text is set before the content size is read below, since the button may be sized
        // from it.
        if (auto* text = dynamic_cast<LabelProtocol*>(label)) text->setString(getTitleForState(state));
        label->setColor(getTitleColorForState(state));
        label->setAnchorPoint(m_labelAnchorPoint);
        labelSize = label->getContentSize();
    }

    Scale9Sprite* background = getBackgroundSpriteForState(state);
    for (auto& kv : m_backgrounds) kv.second->setVisible(kv.second == background);

    Size size;
    // The size comes from one of three places: the preferred size; the title plus margins, so a
    // 100 x 20 title with margins 24 and 12 gives 148 x 44; or, on each axis, the larger of
    // background and title.
    if (m_preferredSize.width > 0 && m_preferredSize.height > 0) {
        size = m_preferredSize;
        if (background) background->setPreferredSize(size);
    } else if (m_adjustBackgroundImage) {
        size = Size(labelSize.width + 2.0f * float(m_marginH), labelSize.height + 2.0f * float(m_marginV));
        if (background) background->setPreferredSize(size);
    } else {
        Size bg = background ? background->getContentSize() : Size();
        size = Size(std::max(bg.width, labelSize.width), std::max(bg.height, labelSize.height));
    }
    setContentSize(size);
    const Point centre(size.width / 2, size.height / 2);
    // Only a button of a given size is a box: one that wraps its title always fits it.
    const bool boxed = m_preferredSize.width > 0 && m_preferredSize.height > 0;
    m_titleScale = boxed ? titleScaleInBox(labelSize, size, &m_titleFits) : 1.0f;
    if (!boxed) m_titleFits = true;
    if (label) {
        label->setPosition(centre);
        label->setScale(m_titleScale);
    }
    if (background) background->setPosition(centre);
    m_inLayout = false;
}

// Takes the smaller of the width and height ratios and never enlarges. In a box 108 wide the room
// is 100: a title 150 wide gets 0.67 and fits, while one 200 wide needs 0.5, so it gets 0.6 and
// fits is false. The height has no margin.
float ControlButton::titleScaleInBox(const Size& title, const Size& box, bool* fits) {
    float scale = 1.0f;
    const float room = box.width - 2.0f * kTitleSideMargin;
    if (title.width > room) scale = room > 0 ? room / title.width : 0.0f;
    if (title.height > box.height) scale = std::min(scale, box.height > 0 ? box.height / title.height : 0.0f);
    // A size from a file can be no number at all: such a title is taken as it is.
    if (!(scale >= 0)) scale = 1.0f;
    // Judged before the clamp below, which would lift 0.5 to 0.6 and hide the misfit.
    if (fits) *fits = scale >= kMinTitleScale;
    return std::max(scale, kMinTitleScale);
}

bool ControlButton::ccTouchBegan(Touch* touch, Event* event) {
    (void)event;
    // Returning false leaves the touch to other handlers; returning true claims it, and its moves
    // and end then come here.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
    // The flags are set before the event goes out, so a touch-down handler finds the button pushed
    // and highlighted.
    m_pushed = true;
    m_scrolledAway = false;
    setHighlighted(true);
    sendActionsForControlEvents(kControlEventTouchDown);
    return true;
}

void ControlButton::ccTouchMoved(Touch* touch, Event* event) {
    (void)event;
    // A button that is disabled, selected or scrolled away just loses its highlight here and
    // reports no drag events.
    if (!isEnabled() || !m_pushed || isSelected() || m_scrolledAway) {
        if (isHighlighted()) setHighlighted(false);
        return;
    }
    // Asked before the inside test, since the finger may still be over the button while the list
    // moves with it. m_scrolledAway then holds until the touch ends, so a view that comes to rest
    // does not revive the press.
    if (draggedByScrollView(this)) {
        m_scrolledAway = true;
        setHighlighted(false);
        return;
    }
    const bool inside = isTouchInside(touch);
    // The highlight doubles as the record of the last move: on means the finger was inside. Moves
    // that go out, stay out, come back and stay in send 16, 4, 8 and 2.
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(kControlEventTouchDragEnter);
    } else if (inside) {
        sendActionsForControlEvents(kControlEventTouchDragInside);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(kControlEventTouchDragExit);
    } else {
        sendActionsForControlEvents(kControlEventTouchDragOutside);
    }
}

void ControlButton::ccTouchEnded(Touch* touch, Event* event) {
    (void)event;
    // The press is closed before any handler runs, so a handler finds isPushed() false and no
    // highlight.
    const bool wasPushed = m_pushed;
    m_pushed = false;
    setHighlighted(false);
    // Disabled while pressed (by a touch-down handler, say): the release does nothing.
    if (!wasPushed || !isEnabled()) return;
    if (m_scrolledAway) {
        m_scrolledAway = false;
        sendActionsForControlEvents(kControlEventTouchCancel);
        return;
    }
    // Tested again at the release point, so the last move does not decide between inside and
    // outside.
    sendActionsForControlEvents(isTouchInside(touch) ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void ControlButton::ccTouchCancelled(Touch* touch, Event* event) {
    (void)touch;
    (void)event;
    const bool wasPushed = m_pushed;
    m_pushed = false;
    m_scrolledAway = false;
    setHighlighted(false);
    // Unlike ccTouchEnded(), this does not ask whether the button is enabled: a press cut short is
    // reported either way.
    if (wasPushed) sendActionsForControlEvents(kControlEventTouchCancel);
}

std::string ControlButton::describe() const {
    std::string base = Control::describe();
    std::string mine;
    const std::string& title = getTitleForState(getState());
    if (!title.empty()) mine = "title=\"" + title + "\"";
    // A title shrunk to its box, as the player sees it.
    if (m_titleScale < 1.0f) {
        char scale[32];
        std::snprintf(scale, sizeof scale, " titleScale=%.2f", double(m_titleScale));
        mine += scale;
    }
    if (Scale9Sprite* bg = getBackgroundSprite()) {
        const std::string& frame = bg->getSpriteFrameName();
        const std::string& tex = bg->getTextureName();
        // The frame name wins over the texture name, and a background with neither adds nothing. A
        // full result can read title="OK" bg=ok.png after the base text.
        if (!frame.empty() || !tex.empty())
            mine += (mine.empty() ? "" : " ") + std::string("bg=") + (frame.empty() ? tex : frame);
    }
    if (mine.empty()) return base;
    return base.empty() ? mine : base + " " + mine;
}

} // namespace eng
