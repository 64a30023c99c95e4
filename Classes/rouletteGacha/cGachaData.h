#pragma once
// The gacha screen's marks in the lobby: whether the event mark and the "new" mark show.
class cGachaData {
public:
    // The capsule gacha shop is not in service in this build.
    static bool IsService() { return false; }
    // Would read the machine table "s_gacha-shop.json"; with the service off it does nothing.
    void init() {}
    void setEventShow(bool flag) { m_eventShow = flag; }
    bool isEventShow() const { return m_eventShow; }
    void setNewShow(bool flag) { m_newShow = flag; }
    bool isNewShow() const { return m_newShow; }

private:
    bool m_eventShow = false;
    bool m_newShow = false;
};

extern cGachaData g_gacha;
