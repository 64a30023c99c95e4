#include "Classes/champion/cChampionRegisterLayer.h"

#include "Classes/core/VUMPString.h"

#include <json/json.h>

cChampionRegisterLayer* cChampionRegisterLayer::show(eng::Node*, unsigned score, int gameType) {
    cChampionRegisterLayer* p = make<cChampionRegisterLayer>("championregister", std::to_string(score));
    if (p) {
        p->m_score = score;
        p->m_gameType = gameType;
    }
    return p;
}
