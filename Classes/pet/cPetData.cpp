// Construction, loading the pet script and the plain catalogue lookups.
#include "Classes/pet/cPetData.h"

#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "engine/base/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

using namespace acctjson;

namespace {

// Also serves as the label in the log lines; the file actually opened is whatever name cConfig
// gives back for it.
const char* const kScript = "s_petscript.json";

// Scene file names from the script are looked up under the resource folders; a name that could
// climb out of them (a ".." or a leading "/") is refused.
bool isRelativeName(const std::string& name) {
    // A leading backslash is refused like a slash, and two dots in a row are refused anywhere,
    // even inside a name such as "a..b".
    return !name.empty() && name[0] != '/' && name[0] != '\\' && name.find("..") == std::string::npos;
}

// True (logged) when the script names a scene file that must not be used.
bool refusedFile(const std::string& name, const char* key) {
    // An empty name is not a refusal: the script simply gave no file, so nothing is logged.
    if (name.empty() || isRelativeName(name)) return false;
    eng::log("[cPetData] %s: refused a scene file outside the resources", key);
    return true;
}

// The generator std::shuffle draws from: the engine's one lrand48 seam, so a pinned seed replays.
struct Lrand48 {
    using result_type = uint32_t;
    // std::shuffle relies on these bounds to spread its picks evenly. lrand48 yields 0 to 2^31 -
    // 1, so max has to be 0x7FFFFFFF and not the largest uint32_t.
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0x7FFFFFFFu; }
    result_type operator()() { return static_cast<result_type>(eng::Random::lrand48()); }
};

} // namespace

// --- construction ---------------------------------------------------------------------

cPetData::cPetData() {
    // Both callbacks go through the global g_petdata and capture nothing, so they do not depend on
    // the object being constructed here.
    cSetting::setPetTutorialCount([] { return g_petdata.GetTutorialPopupShowCount(); },
                                  [](int count) { g_petdata.SetTutorialPopupShowCount(count); });
}

void cPetData::clear() {
    m_pets.clear();
    m_cheer.clear();
    m_categoryNames.clear();
    m_sellPrice.clear();
    m_levelupPrice.clear();
    m_plist.clear();
    m_gotcha.clear();
    // The outer arrays have a fixed size, so their elements are emptied one by one.
    for (std::vector<std::string>& texts : m_gotchaText) texts.clear();
    for (auto& row : m_charge)
        for (std::vector<sChargeCoin>& list : row) list.clear();
    for (auto& row : m_compose)
        for (unsigned& v : row) v = 0;
    m_ccb.clear();
    m_defaultCCB.clear();
    m_fmtScore.clear();
    m_fmtCare.clear();
    m_fmtFootstamp.clear();
    m_fmtCoin.clear();
    m_defaultPlist = 0;
    m_sacrificePrice = 0;
    m_requestInfoOnView = false;
    m_maxPetCnt = 0;
}

// --- loading --------------------------------------------------------------------------

void cPetData::init() {
    // This return comes before clear, so a catalogue loaded earlier stays as it is.
    if (!IsService()) return;
    clear();
    std::string name;
    cConfig::getFilenameFromGamedata(kScript, name);
    unsigned long size = 0;
    // The buffer belongs to the caller; unique_ptr frees it with delete[] on each way out. load
    // gets the size along with it and needs no terminating zero.
    std::unique_ptr<unsigned char[]> data(cGameDataFile::sharedGameDataFile()->getFileData(name.c_str(), "rb", &size));
    if (!data) {
        eng::log("[cPetData] %s is missing: no pets in the catalogue", kScript);
        return;
    }
    load(reinterpret_cast<const char*>(data.get()), size);
}

bool cPetData::load(const char* text, size_t size) {
    // Clearing first means a failed load leaves an empty catalogue, not the old one or a mix of
    // both.
    clear();
    Json::Value root;
    if (!text || !eng::parseJsonLogged(text, size, root, kScript)) return false;
    if (!root.isObject()) {
        eng::log("[cPetData] %s is not an object: no pets in the catalogue", kScript);
        return false;
    }

    m_sacrificePrice = I(root, "sacrifice-price");

    if (const Json::Value* list = array(root, "Gotcha")) {
        for (const Json::Value& e : *list) {
            gotchaRange g;
            const Json::Value* range = array(e, "range");
            int type;
            // The order of the tests matters: the size is checked before the elements are read.
            // The last element is the maximum, so a range of one grade such as [3] gives 3 to 3,
            // and [1, 3] gives 1 to 3.
            if (!range || range->empty() || range->size() > 2 || !toI((*range)[0], g.min) ||
                !toI((*range)[range->size() - 1], g.max) || !getI(e, "type", type)) {
                eng::log("[cPetData] Gotcha %u: needs \"type\" and a \"range\" of one or two grades; skipped",
                         static_cast<unsigned>(m_gotcha.size()));
                continue;
            }
            if (g.min < 1 || g.max > 4 || g.min > g.max) {
                eng::log("[cPetData] Gotcha %u: grades %d to %d are outside 1 to 4; skipped",
                         static_cast<unsigned>(m_gotcha.size()), g.min, g.max);
                continue;
            }
            g.type = type;
            g.priceType = S(e, "price-type");
            g.price = I(e, "price");
            g.priceDiscount = I(e, "price_discount");
            g.typeP = S(e, "type_p");
            g.title = I(e, "title", 1);
            // A gacha's kind is its position in this list. A skipped entry takes no position, so
            // the entries after it move down by one.
            m_gotcha.push_back(g);
        }
    }

    if (const Json::Value* list = array(root, "SellPrice"))
        for (const Json::Value& e : *list) m_sellPrice.emplace(U(e, "grade"), U(e, "price"));
    if (const Json::Value* list = array(root, "LevelupPrice"))
        for (const Json::Value& e : *list) m_levelupPrice.emplace(U(e, "current_level"), U(e, "price"));

    if (const Json::Value* list = array(root, "Pet"))
        for (const Json::Value& e : *list) readPet(e);

    if (const Json::Value* list = array(root, "EffectString")) {
        for (const Json::Value& e : *list) {
            std::string fmt;
            // An entry sets a single format, the first of these keys it has. If two entries carry
            // the same key, the later one wins.
            if (getS(e, "ScoreBonus", fmt)) m_fmtScore = fmt;
            else if (getS(e, "CareBonus", fmt)) m_fmtCare = fmt;
            else if (getS(e, "FootStamp", fmt)) m_fmtFootstamp = fmt;
            else if (getS(e, "CoinBonus", fmt)) m_fmtCoin = fmt;
        }
    }

    if (const Json::Value* list = array(root, "CheerString")) {
        for (const Json::Value& e : *list) {
            std::string s;
            if (toS(e, s)) m_cheer.push_back(s);
        }
    }

    if (const Json::Value* list = array(root, "GotchaString")) {
        for (const Json::Value& e : *list) {
            const int grade = I(e, "grade", 0);
            if (grade < 0 || grade >= kGradeCount) {
                eng::log("[cPetData] GotchaString: grade %d is outside 0 to 4; skipped", grade);
                continue;
            }
            // Several entries may name the same grade; their texts collect in one list, from which
            // getGotchString draws.
            m_gotchaText[grade].push_back(S(e, "text"));
        }
    }

    if (const Json::Value* list = array(root, "EffectCategory")) {
        for (const Json::Value& e : *list) {
            std::string s;
            toS(e, s);
            // The position is the category number, so an entry that is not a string is still
            // added. If entry 2 is unreadable, category 3 keeps its own name.
            m_categoryNames.push_back(s);
        }
    }

    if (const Json::Value* list = array(root, "ChargeCoin"))
        for (const Json::Value& e : *list) readChargeCoin(e);

    if (const Json::Value* rows = array(root, "ComposeGradeMax")) {
        // At most five rows of five are read. Cells the script does not give stay at the 0 that
        // clear wrote.
        for (Json::ArrayIndex r = 0; r < 5 && r < rows->size(); ++r) {
            const Json::Value* values = array((*rows)[r], "result");
            if (!values) continue;
            for (Json::ArrayIndex c = 0; c < 5 && c < values->size(); ++c) toU((*values)[c], m_compose[r][c]);
        }
    }

    m_defaultCCB = S(root, "DefaultCCB");
    // Pets that no CCB entry lists depend on this name; once refused it is emptied, and getPetccbi
    // returns an empty string for them.
    if (refusedFile(m_defaultCCB, "DefaultCCB")) m_defaultCCB.clear();
    if (const Json::Value* list = array(root, "CCB")) {
        for (const Json::Value& e : *list) {
            sCCB ccb;
            ccb.file = S(e, "File");
            // The entry is dropped together with its pet indexes, so those pets fall back to the
            // default scene file unless another entry lists them.
            if (refusedFile(ccb.file, "CCB")) continue;
            if (const Json::Value* indexes = array(e, "PetIndexes")) {
                for (const Json::Value& v : *indexes) {
                    int i;
                    if (toI(v, i)) ccb.petIndexes.push_back(i);
                }
            }
            m_ccb.push_back(ccb);
        }
    }

    m_defaultPlist = I(root, "DefaultPlist");
    if (const Json::Value* list = array(root, "Plist")) {
        for (const Json::Value& e : *list) {
            int bound;
            if (getI(e, "range", bound))
                m_plist.push_back(bound);
            else
                eng::log("[cPetData] Plist: an entry without an integer \"range\"; skipped");
        }
    }
    m_requestInfoOnView = B(root, "request_info_on_view");
    m_maxPetCnt = I(root, "MaxPetCnt");
    return true;
}

void cPetData::readPet(const Json::Value& e) {
    sData d;
    const int index = I(e, "PetIndex");
    d.name = S(e, "Name");
    d.grade = I(e, "Grade", 1);
    d.grade2 = I(e, "Grade2", 1);
    d.targetGameName = S(e, "TargetGamename");
    d.scoreBonus = I(e, "ScoreBonus");
    d.footstamp = I(e, "Footstamp");
    d.careBonus = I(e, "CareBonus");
    d.coinBonus = I(e, "CoinBonus");
    // Grades index fixed tables later, so a pet outside them is left out altogether. The main
    // grade must be 1 to 4, while the second may be 0.
    if (d.grade < 1 || d.grade > 4 || d.grade2 < 0 || d.grade2 >= kGrade2Count) {
        eng::log("[cPetData] Pet %d: grade %d / %d is outside the tables; skipped", index, d.grade, d.grade2);
        return;
    }

    // Each later rule overrides the earlier ones.
    if (d.coinBonus != 0) d.effectCategory = 5;
    if (d.careBonus != 0) d.effectCategory = 4;
    if (d.footstamp != 0) d.effectCategory = 3;
    // A score bonus gives category 2, or 0 if one of the target game ids is 0. A pet with a coin
    // bonus and a score bonus moves from 5 to 2 with ids [7], and to 0 with [7, 0]. An id that
    // cannot be read does not count as 0.
    if (d.scoreBonus != 0) {
        d.effectCategory = 2;
        if (const Json::Value* games = array(e, "TargetGameID")) {
            for (const Json::Value& g : *games) {
                uint32_t id;
                if (toU(g, id) && id == 0) d.effectCategory = 0;
            }
        }
    }
    if (const Json::Value* effects = array(e, "Effect")) {
        for (const Json::Value& v : *effects) {
            uint32_t code;
            if (!toU(v, code)) continue;
            d.effects.push_back(code);
            // One of these codes is enough to put the pet in category 1, whatever its bonuses
            // gave, and codes after it do not undo that. The other codes are just stored.
            if (code == 2 || code == 5 || code == 52 || code == 61 || code == 55) d.effectCategory = 1;
        }
    }
    getS(e, "EffectDesc", d.effectDesc);
    // emplace does not overwrite, so if an index occurs twice the first pet stays.
    m_pets.emplace(index, d);
}

void cPetData::readChargeCoin(const Json::Value& e) {
    const int grade = I(e, "Grade", 1);
    const int grade2 = I(e, "Grade2", 1);
    if (grade < 0 || grade >= kGradeCount || grade2 < 0 || grade2 >= kGrade2Count) {
        eng::log("[cPetData] ChargeCoin: grade %d / %d is outside the table; skipped", grade, grade2);
        return;
    }
    std::vector<sChargeCoin>& list = m_charge[grade][grade2];
    // A second entry for the same pair of grades replaces the first instead of adding levels to
    // it.
    list.clear();
    const unsigned time = U(e, "Time");
    if (const Json::Value* coins = array(e, "Coin")) {
        for (const Json::Value& v : *coins) {
            int coin = 0;   // a value of the wrong type still holds its level's place
            toI(v, coin);
            list.emplace_back(time, coin);
        }
    }
}

// --- lookups --------------------------------------------------------------------------

const cPetData::sData* cPetData::getData(int petIndex) const {
    // The pointer refers into the catalogue and is valid until the next clear or load. Callers
    // have to expect null for an index the script does not have.
    auto it = m_pets.find(petIndex);
    return it == m_pets.end() ? nullptr : &it->second;
}

const char* cPetData::getPetName(int petIndex) const {
    const sData* d = getData(petIndex);
    return d ? d->name.c_str() : nullptr;
}

const char* cPetData::getPetccbi(int petIndex) const {
    // The first entry that lists the pet wins. The returned text belongs to the catalogue, so it
    // must not be kept across a load.
    for (const sCCB& ccb : m_ccb)
        if (std::find(ccb.petIndexes.begin(), ccb.petIndexes.end(), petIndex) != ccb.petIndexes.end())
            return ccb.file.c_str();
    return m_defaultCCB.c_str();
}

bool cPetData::getImagePlistFromChangeParts(int petIndex, char* out, size_t size) const {
    // This one index has no sheet of its own, and callers are told so in the same way as for a pet
    // beyond the last bound.
    if (petIndex == m_defaultPlist) return false;
    int first = 1;
    for (int bound : m_plist) {
        // The bounds have to ascend. With 20 and 40, pet 25 passes the first, which sets first to
        // 21, and stops at the second, giving "pet_tps/pet021_040.plist". A null out still answers
        // whether a sheet exists.
        if (bound >= petIndex) {
            if (out && size > 0) std::snprintf(out, size, "pet_tps/pet%03d_%03d.plist", first, bound);
            return true;
        }
        first = bound + 1;
    }
    return false;
}

cPetData::gotchaRange cPetData::getGotchaRange(int kind) const {
    if (kind < 0 || kind >= getGotchaSize()) {
        eng::log("[cPetData] no gacha kind %d", kind);
        // An unknown kind gives a default-constructed range, so the caller gets an object to read
        // in either case.
        return gotchaRange();
    }
    return m_gotcha[static_cast<size_t>(kind)];
}

unsigned cPetData::getSellPriceByGrade(int grade) const {
    // A negative grade turns into a huge unsigned key that is not found, so it gives 0 like a
    // grade without a price.
    auto it = m_sellPrice.find(static_cast<unsigned>(grade));
    return it == m_sellPrice.end() ? 0 : it->second;
}

unsigned cPetData::getSellPrice(int petIndex) const {
    const sData* d = getData(petIndex);
    return d ? getSellPriceByGrade(d->grade) : 0;
}

unsigned cPetData::getLevelupPriceByLevel(int level) const {
    auto it = m_levelupPrice.find(static_cast<unsigned>(level));
    return it == m_levelupPrice.end() ? 0 : it->second;
}

// Takes experience, not a level; getLevel turns it into the level that the price table is keyed
// by.
unsigned cPetData::getLevelupPrice(unsigned exp) const { return getLevelupPriceByLevel(getLevel(exp)); }

unsigned cPetData::getComposeGradeMax(int gradeA, int gradeB) const {
    // Grades 1 to 4 become table positions 0 to 3, so grades 3 and 2 read m_compose[2][1]. A grade
    // outside that range is treated as grade 1.
    const int r = (gradeA >= 1 && gradeA <= 4) ? gradeA - 1 : 0;
    const int c = (gradeB >= 1 && gradeB <= 4) ? gradeB - 1 : 0;
    return m_compose[r][c];
}

bool cPetData::IsCoinGacha(int petIndex) const {
    const sData* d = getData(petIndex);
    // readPet admits no grade below 1, so this is true for grade 1 pets and false for an unknown
    // index.
    return d && d->grade <= 1;
}

bool cPetData::IsHoldsAPet(int petIndex) const {
    // Pets are matched by item code, not by the inventory's key, so the whole inventory may be
    // walked.
    for (const auto& owned : g_Account.getPetInventory())
        if (owned.second.itemCode == petIndex) return true;
    return false;
}

std::string cPetData::getScoreString(int petIndex) const {
    const sData* d = getData(petIndex);
    // No bonus gives an empty string instead of a sentence that promises 0.
    if (!d || d->scoreBonus == 0) return std::string();
    return petText::fill(m_fmtScore.c_str(), d->targetGameName, d->scoreBonus);
}

std::string cPetData::getCheerString() {
    if (m_cheer.empty()) return std::string();
    // Shuffles the stored list itself, which is why this lookup is not const. The first text after
    // the shuffle is returned, so the same one may come up twice running.
    std::shuffle(m_cheer.begin(), m_cheer.end(), Lrand48());
    return m_cheer.front();
}

char* cPetData::getGotchString(int petIndex, char* out, size_t size) const {
    const sData* d = getData(petIndex);
    // In these cases, and when the grade has no texts, the buffer is returned untouched. A caller
    // that shows it regardless has to put something in it first.
    if (!d || !out || size == 0 || d->grade < 0 || d->grade >= kGradeCount) return out;
    const std::vector<std::string>& texts = m_gotchaText[d->grade];
    if (texts.empty()) return out;
    const int k = RandomIntRange(0, static_cast<int>(texts.size()) - 1);
    cStringUtil::copyToBuffer(petText::fill(texts[static_cast<size_t>(k)].c_str(), d->name), out, size);
    return out;
}

std::string cPetData::getEffectCategoryText(int category) const {
    // The list can be shorter than kCategoryCount if the script names fewer categories, so both
    // limits are checked.
    if (category < 0 || category >= kCategoryCount || static_cast<size_t>(category) >= m_categoryNames.size())
        return std::string();
    return m_categoryNames[static_cast<size_t>(category)];
}

const std::vector<cPetData::sChargeCoin>& cPetData::getChargeCoinList(int grade, int grade2) const {
    // The function returns a reference, so grades outside the table need an empty list that
    // outlives the call.
    static const std::vector<sChargeCoin> kNone;
    if (grade < 0 || grade >= kGradeCount || grade2 < 0 || grade2 >= kGrade2Count) return kNone;
    return m_charge[grade][grade2];
}
