#pragma once
#include "engine/node/Node.h"
#include "engine/touch/TouchDispatcher.h"

namespace eng {
// Scenes and layers start sized to the window, with the anchor ignored for positioning.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getClassName() const override { return "Scene"; }
};

// A layer can take touches (targeted or standard, as registerWithTouchDispatcher decides) and
// the back and menu keys while it is running: it registers on enter (and when switched on while
// running) and unregisters on exit (and when switched off).
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Default: a standard handler at priority 0. Overrides register a targeted one.
    virtual void registerWithTouchDispatcher();
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // 0 all-at-once (standard), 1 one-by-one (targeted, swallowing, at the touch priority).
    // Changing either while registered registers again.
    void setTouchMode(int mode);
    int getTouchMode() const { return m_touchMode; }
    void setTouchPriority(int p);
    int getTouchPriority() const { return m_touchPriority; }
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    const char* getClassName() const override { return "Layer"; }
protected:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    int m_touchMode = 0;
    int m_touchPriority = 0;
};

class LayerColor : public Layer {
public:
    static LayerColor* create();
    bool init() override;
    bool initWithColor(const Color3B& color, unsigned char opacity, float w, float h);
    bool initWithColor(const Color3B& color, unsigned char opacity);
    const char* getClassName() const override { return "LayerColor"; }
};

} // namespace eng
