/*
 * Holds a retained stencil beside the node's children and passes enter and exit on to it by hand,
 * as it is no child.
 */
#include "engine/ui/ClippingNode.h"

#include <cstdio>

namespace eng {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    if (!c->initWithStencil(stencil)) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

ClippingNode::~ClippingNode() {
    // A running stencil gets its exit before the reference is given up.
    if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
    safeRelease(m_stencil);
}

bool ClippingNode::initWithStencil(Node* stencil) {
    setStencil(stencil);
    m_alphaThreshold = 1;
    m_inverted = false;
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil) return;
    if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
    // The old stencil has to exit before this line, which gives up the reference to it.
    assignRetained(m_stencil, stencil);
    if (m_stencil && isRunning()) m_stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The check keeps a stencil that is already running from entering twice.
    if (m_stencil && !m_stencil->isRunning()) m_stencil->onEnter();
}

void ClippingNode::onExit() {
    // Mirrors onEnter: the stencil leaves first, then the node.
    if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
    Node::onExit();
}

std::string ClippingNode::describe() const {
    std::string base = Node::describe();
    char buf[96];
    std::snprintf(buf, sizeof buf, "stencil=%s inverted=%d alpha=%g", m_stencil ? m_stencil->getClassName() : "none",
                  m_inverted ? 1 : 0, double(m_alphaThreshold));
    return base.empty() ? buf : base + " " + buf;
}

} // namespace eng
