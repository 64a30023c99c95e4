#include "Classes/popup/cBoastLayer.h"

#include "Classes/data/cAccountJson.h"

cBoastLayer* cBoastLayer::show(eng::Node*, unsigned score, int kind) {
    cBoastLayer* p = make<cBoastLayer>("boast", std::to_string(score));
    if (p) {
        p->m_score = score;
        p->m_kind = kind;
    }
    return p;
}
