#include "Classes/data/cBoastUser.h"

#include <algorithm>

// Relies on nothing built before it, so it is not one of the ordered globals.
cBoastUser g_BoastUser;

bool cBoastUser::IsBoasted(const std::string& id) const {
    return std::find(m_users.begin(), m_users.end(), id) != m_users.end();
}
