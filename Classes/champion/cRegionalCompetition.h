#pragma once
// The regional competition's state. Only whether it runs on the server is here so far.
class cRegionalCompetition {
public:
    void setOnServer(bool flag) { m_onServer = flag; }
    bool isOnServer() const { return m_onServer; }

private:
    bool m_onServer = false;
};

extern cRegionalCompetition g_rcdata;
