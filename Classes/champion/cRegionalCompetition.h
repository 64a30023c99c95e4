#pragma once
// The regional competition's state. Only whether it runs on the server is here so far.
#include <string>

class cRegionalCompetition {
public:
    // The regional competition is not in service in this build.
    static bool IsService() { return false; }
    // Would read the regional table "s_area.json"; with the service off it does nothing.
    void init() {}
    void setOnServer(bool flag) { m_onServer = flag; }
    bool isOnServer() const { return m_onServer; }
    // The reward text of an area rank; the regional table comes with the service, so none yet.
    std::string getRewardString(unsigned /*rank*/) const { return std::string(); }
    // Its ranking is to be asked of the server again the next time it is opened.
    void setRequestable(bool flag) { m_requestable = flag; }
    bool isRequestable() const { return m_requestable; }

private:
    bool m_onServer = false;
    bool m_requestable = false;
};

extern cRegionalCompetition g_rcdata;
