#pragma once
// A node that shows its children only where its stencil is drawn (or, inverted, where it is
// not). Headless nothing is clipped; the node keeps the stencil and its settings.
#include "engine/node/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    bool init() override { return initWithStencil(nullptr); }
    bool initWithStencil(Node* stencil);

    // The stencil is retained and takes part in enter/exit, but is not a child.
    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }
    // Stencil pixels with alpha above the threshold count (1 = every drawn pixel).
    void setAlphaThreshold(float t) { m_alphaThreshold = t; }
    float getAlphaThreshold() const { return m_alphaThreshold; }

    void onEnter() override;
    void onExit() override;

    std::string describe() const override;
    const char* getClassName() const override { return "ClippingNode"; }

protected:
    ClippingNode() = default;
    Node* m_stencil = nullptr;
    bool m_inverted = false;
    float m_alphaThreshold = 1;
};

} // namespace eng
