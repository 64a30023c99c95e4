#pragma once
// A layer of menu items. It takes touches as one targeted handler at priority -128 (before
// every ordinary handler) and swallows the touches it claims: a touch that begins on an
// enabled, visible item (hit-tested on the item's world bounding box) selects it, moving
// re-tests, and ending on the selected item activates it.
#include "engine/node/Layer.h"
#include "engine/ui/MenuItem.h"

#include <vector>

namespace eng {
constexpr int kMenuHandlerPriority = -128;

class Menu : public Layer {
public:
    static Menu* create();
    // Items up to a terminating nullptr.
    static Menu* create(MenuItem* item, ...);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Changes the handler's priority, also while registered.
    void setHandlerPriority(int priority);
    int getHandlerPriority() const { return m_touchPriority; }
    MenuItem* getSelectedItem() const { return m_selectedItem; }

    std::string describe() const override;
    const char* getClassName() const override { return "Menu"; }

protected:
    Menu() = default;
    // The topmost enabled, visible item under the touch, or nullptr.
    MenuItem* itemForTouch(Touch* touch) const;
    bool isShownOnScreen() const;

    enum State { kStateWaiting, kStateTrackingTouch };
    State m_state = kStateWaiting;
    MenuItem* m_selectedItem = nullptr;
    bool m_enabled = true;
};

} // namespace eng
