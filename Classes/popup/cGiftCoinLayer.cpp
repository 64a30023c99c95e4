#include "Classes/popup/cGiftCoinLayer.h"

#include "Classes/data/cAccountJson.h"

cGiftCoinLayer* cGiftCoinLayer::show(eng::Node*, eng::Ref* target, eng::SEL_CallFunc handler, const std::string& text) {
    cGiftCoinLayer* p = make<cGiftCoinLayer>("giftcoin", text);
    if (p) p->m_done = sPopupCallback(target, handler);
    return p;
}

void cGiftCoinLayer::onClosed() { m_done.call(); }

cGiftCoinLayer* cGiftCoinLayer::show(eng::Node*, int amount, const std::string& text) {
    cGiftCoinLayer* p = make<cGiftCoinLayer>("giftcoin", text.empty() ? std::to_string(amount) : text);
    if (p) p->m_amount = amount;
    return p;
}
