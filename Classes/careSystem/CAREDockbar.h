#pragma once
// The bar of sub-act buttons that pops up beside an act button whose group holds several acts.
// Its plain form so far: opening it for a group starts the group's first act, and closing it
// takes the highlight off the act buttons.
#include "engine/node/Layer.h"

#include <vector>

class CARELayer;
class CAREUILayer;

class CAREDockbar : public eng::Layer {
public:
    static CAREDockbar* create();
    // The bar for the owner (the UI layer); nullptr when it cannot be made.
    static CAREDockbar* get(eng::Ref* owner);

    void setMainLayer(CARELayer* layer) { m_mainLayer = layer; }
    void setUILayer(CAREUILayer* layer) { m_uiLayer = layer; }
    void setAppear(int group);
    void setDisappear();
    // Nodes that stay touchable while the bar is open.
    void addExclude(eng::Node* node);
    bool isExclude(eng::Node* node) const;
    bool isOpen() const { return m_open; }
    int getGroup() const { return m_group; }
    const char* getClassName() const override { return "CAREDockbar"; }

private:
    CAREDockbar() = default;
    bool m_open = false;
    int m_group = 0;
    CARELayer* m_mainLayer = nullptr;   // not owned
    CAREUILayer* m_uiLayer = nullptr;   // not owned
    std::vector<eng::Node*> m_exclusions;   // not owned: act buttons of the UI layer
};
