/*
 * Turns a JSON table of machines into lookup maps and lays the server's offers over them, so that
 * callers can ask which machine is open and what a prize looks like. The list of names drives
 * everything: loading fills it first, and the offer update and the open and event queries walk it
 * in file order, looking each name up in the map. Table data and offer data share one record, so
 * the table has to be loaded before an offer can land, and a reload drops the offers too. Prize
 * lookups go from item to pet list to sprite frame, giving empty text or null when a step finds
 * nothing.
 */
#include "Classes/rouletteGacha/cGachaData.h"

#include "Classes/cGameDataFile.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"

#include "engine/base/Json.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <memory>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

using namespace acctjson;

cGachaData g_gacha;

namespace {

eng::SpriteFrame* frameNamed(const std::string& name) {
    return name.empty() ? nullptr : eng::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

// A table key: an unsigned JSON number that fits an int, else 0 (the file's default).
int keyOf(const Json::Value& v, const char* key) {
    // A key of 2147483648 or more would turn negative in the cast, so it becomes 0 and competes
    // with other entries for key 0.
    const uint32_t k = U(v, key, 0);
    return k > 0x7fffffffu ? 0 : static_cast<int>(k);
}

// Without the list the map stays empty, and a random pick from it later gives null.
void readRefers(const Json::Value& machine, const char* key, std::map<int, cGachaData::sReferItem>& out) {
    const Json::Value* list = array(machine, key);
    if (!list) return;
    for (const Json::Value& e : *list) {
        cGachaData::sReferItem r;
        r.image = S(e, "image");
        r.name = S(e, "name");
        out.emplace(keyOf(e, "index"), r);   // the first of two equal keys stays
    }
}

// Fills only the table's half of the record. The offer fields keep their defaults, registered
// among them, so a freshly read machine counts as closed until setGachaInfo finds an offer for it.
cGachaData::sGachaInfo readMachine(const Json::Value& machine) {
    cGachaData::sGachaInfo info;
    if (const Json::Value* m = object(machine, "machineInfo")) {
        info.keyIndex = U(*m, "keyIndex", 0);
        info.title = S(*m, "title");
        info.desc = S(*m, "desc");
        info.imageSmall = S(*m, "imageSmall");
        info.imageBig = S(*m, "imageBig");
        // Takes at most three numbers; with a shorter array the remaining slots stay 0.
        if (const Json::Value* titles = array(*m, "titleIndex"))
            for (Json::ArrayIndex i = 0; i < 3 && i < titles->size(); ++i) toU((*titles)[i], info.titleIndex[i]);
    }
    if (const Json::Value* items = array(machine, "items")) {
        for (const Json::Value& e : *items) {
            cGachaData::sItem item;
            item.image = S(e, "image");
            item.name = S(e, "name");
            item.group = U(e, "group", 0);
            if (S(e, "type") == "pet") {
                const uint32_t amount = U(e, "amount", 0);
                // For a pet prize the amount selects the list: 3 gives kind 1 (pet3), 4 gives kind
                // 2 (pet4). With any other amount the prize is plain and shows its own name and
                // image.
                item.referKind = amount == 3 ? 1 : amount == 4 ? 2 : 0;
            }
            info.items.emplace(keyOf(e, "itemIdx"), item);
        }
    }
    readRefers(machine, "pet3", info.pet3);
    readRefers(machine, "pet4", info.pet4);
    return info;
}

} // namespace

// --- machine records --------------------------------------------------------------------

bool cGachaData::sGachaInfo::isOpen() const {
    if (!registered) return false;
    // nextTime was already moved to the device clock by applyOffer, so it compares directly with
    // now. A nextTime of 0 passes this test, leaving the draws left to decide.
    if (anniversary == 1)
        return leftNumber != 0 && nextTime <= static_cast<uint32_t>(eng::Clock::now());
    return totalLimit != 0;
}

const cGachaData::sItem* cGachaData::sGachaInfo::item(int itemIdx) const {
    auto it = items.find(itemIdx);
    return it == items.end() ? nullptr : &it->second;
}

bool cGachaData::sGachaInfo::isItemPet(int itemIdx) const {
    const sItem* prize = item(itemIdx);
    return prize && (prize->referKind == 1 || prize->referKind == 2);
}

uint32_t cGachaData::sGachaInfo::getItemGroup(int itemIdx) const {
    const sItem* prize = item(itemIdx);
    return prize ? prize->group : 0;
}

const cGachaData::sReferItem* cGachaData::sGachaInfo::refer(const sItem& prize, int index) const {
    // Any kind other than 1 selects pet4, so callers rule out kind 0 first.
    const std::map<int, sReferItem>& list = prize.referKind == 1 ? pet3 : pet4;
    auto it = list.find(index);
    return it == list.end() ? nullptr : &it->second;
}

const cGachaData::sReferItem* cGachaData::sGachaInfo::randomRefer(const sItem& prize) const {
    const std::map<int, sReferItem>& list = prize.referKind == 1 ? pet3 : pet4;
    if (list.empty()) return nullptr;
    // The cast to unsigned keeps the remainder from being negative, and the 1 added matches lists
    // keyed from 1: with 5 entries a draw of 12 gives 12 % 5 + 1 = 3. The empty check above
    // prevents a division by zero.
    const unsigned pick = static_cast<unsigned>(eng::Random::lrand48()) % static_cast<unsigned>(list.size()) + 1u;
    return refer(prize, static_cast<int>(pick));
}

std::string cGachaData::sGachaInfo::getItemNameFromRefer(int itemIdx, int index) const {
    const sItem* prize = item(itemIdx);
    if (!prize || prize->referKind == 0) return std::string();
    const sReferItem* r = refer(*prize, index);
    return r ? r->name : std::string();
}

std::string cGachaData::sGachaInfo::getItemNameFromRandomRefer(int itemIdx) const {
    const sItem* prize = item(itemIdx);
    if (!prize || prize->referKind == 0) return std::string();
    const sReferItem* r = randomRefer(*prize);
    return r ? r->name : std::string();
}

eng::SpriteFrame* cGachaData::sGachaInfo::getItemImageFromRefer(int itemIdx, int index) const {
    const sItem* prize = item(itemIdx);
    if (!prize || prize->referKind == 0) return nullptr;
    const sReferItem* r = refer(*prize, index);
    return r ? frameNamed(r->image) : nullptr;
}

eng::SpriteFrame* cGachaData::sGachaInfo::getItemImageFromRandomRefer(int itemIdx) const {
    const sItem* prize = item(itemIdx);
    if (!prize || prize->referKind == 0) return nullptr;
    const sReferItem* r = randomRefer(*prize);
    return r ? frameNamed(r->image) : nullptr;
}

std::string cGachaData::sGachaInfo::getItemName(int itemIdx, int index) const {
    const sItem* prize = item(itemIdx);
    if (!prize) return std::string();
    // A plain prize ignores the index. For a pet prize, pass the same nonzero index here and to
    // getItemImage when name and picture must match, since index 0 makes each call draw
    // separately.
    if (prize->referKind == 0) return prize->name;
    return index != 0 ? getItemNameFromRefer(itemIdx, index) : getItemNameFromRandomRefer(itemIdx);
}

eng::SpriteFrame* cGachaData::sGachaInfo::getItemImage(int itemIdx, int index) const {
    const sItem* prize = item(itemIdx);
    if (!prize) return nullptr;
    if (prize->referKind == 0) return frameNamed(prize->image);
    return index != 0 ? getItemImageFromRefer(itemIdx, index) : getItemImageFromRandomRefer(itemIdx);
}

// --- service and loading ----------------------------------------------------------------

void cGachaData::init() {
    if (!IsService()) return;
    eng::Random::seedFromClock();
    m_machines.clear();
    m_names.clear();
    loadArchiveTable();
}

bool cGachaData::loadArchiveTable() {
    std::string path;
    cConfig::getFilenameFromGamedata(kTableFile, path);
    unsigned long size = 0;
    // The buffer is owned here and freed on every return path.
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(path.c_str(), "rb", &size));
    if (!bytes) {
        eng::log("[W] cGachaData - the game data has no %s", kTableFile);
        return false;
    }
    // The length is passed explicitly because the file bytes need not end in a zero. The true
    // returned next means the file was found, not that its text parsed.
    loadTable(std::string(reinterpret_cast<const char*>(bytes.get()), size));
    return true;
}

void cGachaData::loadTable(const std::string& text) {
    Json::Value root;
    if (!eng::parseJsonLogged(text, root, kTableFile)) {
        m_machines.clear();
        m_names.clear();
        return;
    }
    loadTable(root);
}

void cGachaData::loadTable(const Json::Value& root) {
    m_machines.clear();
    m_names.clear();
    if (!root.isObject()) {
        eng::log("[W] cGachaData - %s is not an object", kTableFile);
        return;
    }
    // An element that is not a string still takes a place, as an empty name.
    if (const Json::Value* names = array(root, "gacha-names"))
        for (const Json::Value& n : *names) m_names.push_back(n.isString() ? jr::textOf(n) : std::string());
    for (const std::string& name : m_names) {
        const Json::Value* machine = object(root, name.c_str());
        // A name without an object stays in the list but gets no machine, which is why the loops
        // below test for null. A repeated name is read only once.
        if (machine && !m_machines.count(name)) m_machines.emplace(name, readMachine(*machine));
    }
}

// --- server state -----------------------------------------------------------------------

uint32_t cGachaData::toLocalTime(uint32_t serverTime, const Json::Value& offer) {
    uint32_t now;
    // 0 means no time and must stay 0; without the server's own "now" there is no offset to apply.
    if (serverTime == 0 || !getU(offer, "now", now)) return serverTime;
    // Shifts by the difference between the two clocks: server time 1000 with "now" 900 and a
    // device clock of 5000 gives 5100. The 64-bit signed sum allows a device clock that runs
    // behind the server.
    return static_cast<uint32_t>(static_cast<int64_t>(serverTime) + (static_cast<int64_t>(eng::Clock::now()) - now));
}

void cGachaData::applyOffer(sGachaInfo& info, const Json::Value& offer) {
    // A missing type counts as "normal"; any other text makes the machine an anniversary one.
    info.anniversary = S(offer, "type", "normal") == "normal" ? 0 : 1;
    info.sequence = U(offer, "sequence");
    info.limit = U(offer, "limit");
    info.totalLimit = U(offer, "totalLimit");
    info.event = U(offer, "event");
    info.price = U(offer, "price");
    info.priceAgain = U(offer, "price-again");
    info.leftNumber = U(offer, "leftNumber");
    info.nextTime = toLocalTime(U(offer, "nextTime"), offer);
}

void cGachaData::setGachaInfo(const Json::Value& detail) {
    const Json::Value* all = find(detail, "gachaAllLimitCount");
    if (!all) return;
    for (const std::string& name : m_names) {
        sGachaInfo* info = getGachaInfo(name);
        if (!info) continue;
        const Json::Value* offer = object(*all, name.c_str());
        // A machine left out of the reply keeps its old offer numbers, but isOpen tests this flag
        // first and reports it closed.
        info->registered = offer != nullptr;
        if (offer) applyOffer(*info, *offer);
    }
    m_eventShow = false;
}

// --- queries ----------------------------------------------------------------------------

cGachaData::sGachaInfo* cGachaData::getGachaInfo(const std::string& name) {
    // The pointer leads into the map, so it must not be kept across a table load or clear.
    auto it = m_machines.find(name);
    return it == m_machines.end() ? nullptr : &it->second;
}

const cGachaData::sGachaInfo* cGachaData::getGachaInfo(const std::string& name) const {
    auto it = m_machines.find(name);
    return it == m_machines.end() ? nullptr : &it->second;
}

std::string cGachaData::getOpenGachaName() const {
    // With several machines open, the one listed first in the table wins.
    for (const std::string& name : m_names) {
        const sGachaInfo* info = getGachaInfo(name);
        if (info && info->isOpen()) return name;
    }
    return std::string();
}

bool cGachaData::isAnyGachaOpen() const { return !getOpenGachaName().empty(); }

bool cGachaData::isAnyGachaEvent() const {
    // The lobby's mark alone is enough, whatever the machines' offers say.
    if (m_eventShow) return true;
    for (const std::string& name : m_names) {
        const sGachaInfo* info = getGachaInfo(name);
        if (info && info->isEvent()) return true;
    }
    return false;
}

void cGachaData::clear() { *this = cGachaData(); }
