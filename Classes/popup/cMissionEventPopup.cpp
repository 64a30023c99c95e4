#include "Classes/popup/cMissionEventPopup.h"

#include "Classes/data/cAccountJson.h"

cMissionEventPopup* cMissionEventPopup::showQuelbo(eng::Node*, int kind) {
    cMissionEventPopup* p = make<cMissionEventPopup>("quelbo", "Partner game " + std::to_string(kind));
    if (p) p->m_kind = kind;
    return p;
}
