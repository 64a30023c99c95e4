#pragma once
// The regional competition's state. Only whether it runs on the server is here so far.
class cRegionalCompetition {
public:
    // The regional competition is not in service in this build.
    static bool IsService() { return false; }
    // Would read the regional table "s_area.json"; with the service off it does nothing.
    void init() {}
    void setOnServer(bool flag) { m_onServer = flag; }
    bool isOnServer() const { return m_onServer; }

private:
    bool m_onServer = false;
};

extern cRegionalCompetition g_rcdata;
