#pragma once
// The gacha screen's marks in the lobby: whether the event mark and the "new" mark show.
class cGachaData {
public:
    void setEventShow(bool flag) { m_eventShow = flag; }
    bool isEventShow() const { return m_eventShow; }
    void setNewShow(bool flag) { m_newShow = flag; }
    bool isNewShow() const { return m_newShow; }

private:
    bool m_eventShow = false;
    bool m_newShow = false;
};

extern cGachaData g_gacha;
