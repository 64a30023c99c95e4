#pragma once
// The friends the player has boasted to since the lobby's main menu was last entered, so the
// boast popup does not offer them again. Kept for the process only; main thread.
#include <string>
#include <vector>

class cBoastUser {
public:
    void AddBoastUser(const std::string& id) { m_users.push_back(id); }
    // Exact text compare.
    bool IsBoasted(const std::string& id) const;
    void ClearUser() { m_users.clear(); }
    size_t size() const { return m_users.size(); }

private:
    std::vector<std::string> m_users;
};

extern cBoastUser g_BoastUser;
