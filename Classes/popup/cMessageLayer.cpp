#include "Classes/popup/cMessageLayer.h"

#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetgatcharPopupLayer.h"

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

cPetgatcharPopupLayer* cMessageLayer::onGacha(uint32_t messageSerial, int ticketType, bool handled) {
    if (handled || (ticketType != 1 && ticketType != 2) || !g_MainmenuLayer) return nullptr;
    cPetgatcharPopupLayer* popup = cPetgatcharPopupLayer::show(g_MainmenuLayer, ticketType + 1);
    if (!popup) return nullptr;
    g_MainmenuLayer->addChild(popup);
    popup->setmessageLayer(this, messageSerial);
    popup->setEnterAni();
    return popup;
}
