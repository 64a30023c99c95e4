#pragma once
// A push button: a background (9-slice image) and a title per control state, falling back
// to the normal state's. Touch: began inside -> touch-down and highlighted; moves report
// drag inside/outside/enter/exit; ended -> touch-up-inside when the finger is still on the
// button, else touch-up-outside; a disabled button claims no touch and sends nothing. Inside a
// scroll view, a touch that starts dragging the view stops being a press: the button un-highlights
// and its release sends touch-cancel (a scrolled list must not fire the button it stops on).
// A button with a preferred size is a box for its title: a title too wide or too high for it is
// scaled down to fit, as a phone's buttons shrink their text, keeping kTitleSideMargin clear at
// each side, but never below kMinTitleScale (0.6: an 18-point title stays above 10 points); a
// title that would need less is too long for its button and must be worded shorter.
#include "engine/ui/Control.h"

#include <map>
#include <string>

namespace eng {
constexpr float kTitleSideMargin = 4.0f;
constexpr float kMinTitleScale = 0.6f;

class Scale9Sprite;
class SpriteFrame;

class ControlButton : public Control {
public:
    // An empty title (TTF, 12 pt) on an empty background.
    static ControlButton* create();
    // `label` must be a node with LabelProtocol (or null); `background` may be null.
    static ControlButton* create(Node* label, Scale9Sprite* background);
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
    ~ControlButton() override;
    bool init() override;
    bool initWithLabelAndBackgroundSprite(Node* label, Scale9Sprite* background);

    // --- titles ---
    void setTitleForState(const std::string& title, unsigned int state);
    // The state's title, else the normal state's.
    const std::string& getTitleForState(unsigned int state) const;
    const std::string& getCurrentTitle() const { return getTitleForState(getState()); }
    void setTitleColorForState(const Color3B& color, unsigned int state);
    Color3B getTitleColorForState(unsigned int state) const;
    // A label node of its own for the state (a node with LabelProtocol).
    void setTitleLabelForState(Node* label, unsigned int state);
    Node* getTitleLabelForState(unsigned int state) const;
    Node* getTitleLabel() const { return getTitleLabelForState(getState()); }
    void setTitleTTFForState(const std::string& fontName, unsigned int state);
    void setTitleTTFSizeForState(float size, unsigned int state);
    // The scale the current title is shown at (1 but for a title shrunk to its box).
    float getTitleScale() const { return m_titleScale; }
    // False when the current title does not fit the button's box even at kMinTitleScale.
    bool doesTitleFit() const { return m_titleFits; }
    // The scale a title of that size takes in a box of that size (a box of size 0: 1), and
    // whether it then fits.
    static float titleScaleInBox(const Size& title, const Size& box, bool* fits = nullptr);

    // --- backgrounds ---
    void setBackgroundSpriteForState(Scale9Sprite* sprite, unsigned int state);
    // A 9-slice image of the frame for the state; a null frame is ignored.
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, unsigned int state);
    // The state's background, else the normal state's.
    Scale9Sprite* getBackgroundSpriteForState(unsigned int state) const;
    Scale9Sprite* getBackgroundSprite() const { return getBackgroundSpriteForState(getState()); }

    // --- layout ---
    // A positive preferred size is the button's size and every background's.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return m_preferredSize; }
    // Without a preferred size the background wraps the title plus the margins.
    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return m_adjustBackgroundImage; }
    void setMargins(int marginH, int marginV);
    int getHorizontalMargin() const { return m_marginH; }
    int getVerticalMargin() const { return m_marginV; }
    void setLabelAnchorPoint(const Point& p);
    const Point& getLabelAnchorPoint() const { return m_labelAnchorPoint; }
    // Recorded only: headless the button is not scaled while pressed, so hit tests stay put.
    void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
    bool isPushed() const { return m_pushed; }

    void needsLayout() override;

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    std::string describe() const override;
    const char* getClassName() const override { return "ControlButton"; }

protected:
    ControlButton() = default;

    std::map<unsigned int, std::string> m_titles;
    std::map<unsigned int, Color3B> m_titleColors;
    std::map<unsigned int, Node*> m_titleLabels;          // retained, children
    std::map<unsigned int, Scale9Sprite*> m_backgrounds;  // retained, children
    Size m_preferredSize;
    bool m_adjustBackgroundImage = true;
    int m_marginH = 24, m_marginV = 12;
    Point m_labelAnchorPoint{0.5f, 0.5f};
    bool m_zoomOnTouchDown = true;
    bool m_pushed = false;
    bool m_scrolledAway = false;
    bool m_inLayout = false;
    float m_titleScale = 1.0f;
    bool m_titleFits = true;
};

} // namespace eng
