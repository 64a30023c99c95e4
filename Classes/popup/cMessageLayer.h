#pragma once
// The inbox popup. It comes with the messages; until then none is made. What the pet gacha
// needs of it after a ticket draw is here already: the inbox's message serials, erasing one and
// the redraw that follows.
#include "Classes/popup/cPopupLayer.h"
#include <json/json.h>

#include <cstdint>
#include <vector>

class cPetgatcharPopupLayer;

class cMessageLayer : public cPopupLayer {
public:
    static cMessageLayer* show(eng::Node* /*parent*/, const Json::Value& /*payload*/) { return nullptr; }
    static cMessageLayer* create();
    void SetMainmenuLayer(eng::Node* layer) { m_mainmenu = layer; }

    void setMessageSerials(std::vector<uint32_t> serials) { m_serials = std::move(serials); }
    const std::vector<uint32_t>& getMessageSerials() const { return m_serials; }
    // Removes the first entry with the message serial; its former index, or -1 when none matches.
    int eraseMsg(uint32_t serial);
    // Redraws after a change; the unread count becomes the number of messages left.
    void onRefresh();
    int getUnreadCount() const { return m_unread; }
    // A pet draw ticket (type 1 or 2) of a message not yet handled: the ticket draw (gacha kind
    // type + 1) on the main menu, tied to this inbox and the message; nullptr for anything else.
    cPetgatcharPopupLayer* onGacha(uint32_t messageSerial, int ticketType, bool handled);

private:
    eng::Node* m_mainmenu = nullptr;   // not retained
    std::vector<uint32_t> m_serials;
    int m_unread = 0;

public:
    const char* getClassName() const override { return "cMessageLayer"; }
};
