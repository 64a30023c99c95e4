#pragma once
// The modal popup base, in the least form the session node's message boxes need: attached to a
// node, a popup takes the touch handlers of everything under that node (its own subtree
// excepted) and gives them back, with the kind, priority and swallowing they had, when it is
// detached; with parent pause set it also pauses the schedules and actions of that node and of
// all its descendants, except the nodes registered with addExcludeScheduler, and resumes them
// when detached. The popup framework grows this class (open/close notices, the popup queue).
#include "engine/node/Layer.h"

#include <vector>

class cPopupLayer : public eng::Layer {
public:
    cPopupLayer();
    ~cPopupLayer() override;

    // Nodes whose schedules and actions no popup ever pauses (process-wide). A registered node
    // removes itself before it is destroyed.
    static void addExcludeScheduler(eng::Node* node);
    static void removeExcludeScheduler(eng::Node* node);
    static bool isExcludeScheduler(const eng::Node* node);

    // Must be set before the popup is attached.
    void setParentPause(bool pause) { m_parentPause = pause; }
    bool isParentPause() const { return m_parentPause; }

    // Removes the popup from its parent (with cleanup); what was captured is given back.
    void closePopup();

    void setParent(eng::Node* parent) override;
    const char* getClassName() const override { return "cPopupLayer"; }

private:
    // A node the popup holds: retained, except the parent it is attached to, which owns the
    // popup (retaining it would keep a dropped scene and the popup alive together).
    struct Held {
        eng::Node* node;
        bool retained;
    };
    struct Captured {
        Held held;
        bool standard;
        int priority;
        bool swallows;
    };
    Held hold(eng::Node* node);
    static void letGo(const Held& held);
    void capture(eng::Node* node);
    void pauseRecursive(eng::Node* node);
    void giveBack();

    bool m_parentPause = false;
    eng::Node* m_attachedTo = nullptr;   // not retained
    std::vector<Captured> m_captured;
    std::vector<Held> m_pausedSchedules;
    std::vector<Held> m_pausedActions;
};
