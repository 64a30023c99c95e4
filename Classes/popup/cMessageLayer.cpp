#include "Classes/popup/cMessageLayer.h"

#include <algorithm>

cMessageLayer* cMessageLayer::create() {
    auto* p = new cMessageLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

int cMessageLayer::eraseMsg(uint32_t serial) {
    auto it = std::find(m_serials.begin(), m_serials.end(), serial);
    if (it == m_serials.end()) return -1;
    const int index = static_cast<int>(it - m_serials.begin());
    m_serials.erase(it);
    return index;
}

void cMessageLayer::onRefresh() { m_unread = static_cast<int>(m_serials.size()); }
