/*
 * Takes the two sale blocks out of a server reply and answers the shop's questions by slot or by
 * product id. Each sale has a flag and parallel arrays filled by one shared reader, where the same
 * index in percent, count and id means the same product. A block missing from the reply turns its
 * sale off; where both sales fill a slot, the slot getters prefer the nbu one.
 */
#include "Classes/data/cRubySale.h"

#include "Classes/data/cAccountJson.h"
#include "engine/platform/Clock.h"

using namespace acctjson;

void cRubySale::clear() {
    m_nbu = false;
    m_eventStart = m_eventEnd = 0;
    for (int i = 0; i < kSlots; ++i) {
        m_eventPercent[i] = m_eventCount[i] = 0;
        m_nbuPercent[i] = m_nbuCount[i] = 0;
    }
}

void cRubySale::fillSlots(const Json::Value& sale, int* percent, int* count, std::string* ids) {
    const Json::Value* google = array(sale, "google");
    if (!google) return;
    int i = 0;
    // Elements past the sixth are ignored, so a longer list cannot write beyond the arrays.
    for (const Json::Value& e : *google) {
        if (i >= kSlots) break;
        count[i] = static_cast<int>(U(e, "num"));
        percent[i] = static_cast<int>(U(e, "persent"));
        ids[i] = S(e, "itemId");
        ++i;
    }
}

void cRubySale::setNbu(const Json::Value& reply) {
    const Json::Value* nbu = find(reply, "nbu");
    if (!nbu) {
        m_nbu = false;
        return;
    }
    m_nbu = true;
    fillSlots(*nbu, m_nbuPercent, m_nbuCount, m_nbuItemId);
}

void cRubySale::setEvent(const Json::Value& reply) {
    const Json::Value* sale = find(reply, "rubySale");
    if (!sale) {
        m_event = false;
        return;
    }
    m_event = true;
    uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    uint32_t serverNow = U(*sale, "now", now);
    // Signed 64-bit, because the device clock may be behind the server. With now 1000 and a server
    // now of 940, off is 60.
    int64_t off = static_cast<int64_t>(now) - static_cast<int64_t>(serverNow);
    m_eventStart = shift(U(*sale, "start"), off);
    m_eventEnd = shift(U(*sale, "end"), off);
    fillSlots(*sale, m_eventPercent, m_eventCount, m_eventItemId);
}

bool cRubySale::isNbu(int i) const { return m_nbu && valid(i) && !m_nbuItemId[i].empty(); }

bool cRubySale::isEvent(int i) const { return m_event && valid(i) && !m_eventItemId[i].empty(); }

int cRubySale::getCount(int i) const {
    if (!valid(i)) return 0;
    // A slot without an nbu product falls back to the event count.
    return isNbu(i) ? m_nbuCount[i] : m_eventCount[i];
}

std::string cRubySale::getItemId(int i) const {
    if (!valid(i)) return std::string();
    return isNbu(i) ? m_nbuItemId[i] : m_eventItemId[i];
}

int cRubySale::getCount(const std::string& productId) const {
    for (int i = 0; i < kSlots; ++i) {
        if (m_eventItemId[i] == productId) return m_eventCount[i];
        if (m_nbuItemId[i] == productId) return m_nbuCount[i];
    }
    return 0;
}
