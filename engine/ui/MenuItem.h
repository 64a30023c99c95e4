#pragma once
// Menu items: nodes a Menu activates with a (target, selector) call when a touch ends on
// them. Item kinds differ only in what they show in each state (normal, selected, disabled).
#include "engine/base/Selectors.h"
#include "engine/node/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class SpriteFrame;

class MenuItem : public Node {
public:
    bool init() override { return initWithTarget(nullptr, nullptr); }
    bool initWithTarget(Ref* target, SEL_MenuHandler selector);

    // Calls target->*selector(this) and the callback, when enabled. The target is not retained.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setTarget(Ref* target, SEL_MenuHandler selector) { m_target = target; m_selector = selector; }
    Ref* getTarget() const { return m_target; }
    SEL_MenuHandler getSelector() const { return m_selector; }
    void setCallback(const std::function<void(Ref*)>& cb) { m_callback = cb; }
    // The item's rectangle in its parent's space, and in world space (what touches hit).
    Rect rect() const { return boundingBox(); }
    Rect worldRect() const;
    // Times activate() reached the handler (tests read it).
    unsigned int getActivateCount() const { return m_activateCount; }

    std::string describe() const override;
    const char* getClassName() const override { return "MenuItem"; }

protected:
    MenuItem();
    Ref* m_target = nullptr;
    SEL_MenuHandler m_selector = nullptr;
    std::function<void(Ref*)> m_callback;
    bool m_enabled = true;
    bool m_selected = false;
    unsigned int m_activateCount = 0;
};

// Shows one of three image nodes: normal, selected (while pressed) and disabled. Missing
// selected or disabled images fall back to the normal one.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);

    // Content size follows the normal image.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normalImage; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabledImage; }
    // The image shown now.
    Node* getCurrentImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    std::string describe() const override;
    const char* getClassName() const override { return "MenuItemSprite"; }

protected:
    MenuItemSprite() = default;
    void replaceImage(Node*& slot, Node* image, int tag);
    void updateImagesVisibility();
    Node* m_normalImage = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;
};

// A MenuItemSprite whose images are sprites made from sprite frames.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    // Sprite frames by name; nullptr when the normal frame is missing.
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled, Ref* target,
                                                     SEL_MenuHandler selector);
    bool init() override;

    const char* getClassName() const override { return "MenuItemImage"; }

protected:
    MenuItemImage() = default;
};

} // namespace eng
