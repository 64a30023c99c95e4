/*
 * Reads the care acts and combos from two JSON files into tables, and matches the player's latest
 * acts against the combos. init fills the action groups first, then the combos, and finally marks
 * those the account has already completed. Each new act goes through checkSequenceActsFromAct,
 * which adds it to a short history and looks for a combo that ends with it. Finding a combo does
 * not mark it: setComboComplete does that, and from then on the combo is left out of the matching.
 * Pictures and texts are looked up by the pair of group and act.
 */
#include "Classes/careSystem/cCareData.h"

#include "Classes/cGameDataFile.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/platform/Log.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <memory>

cCareData* g_CareData = nullptr;

namespace jr = eng::jsonread;

namespace {

const char* const kActionFile = "s_careaction.json";
const char* const kComboFile = "s_carecombo.json";

// Maps the reward name in the file to the kind kept in sCombo. An unknown or missing name becomes
// 3.
int rewardKindOf(const std::string& type) {
    if (type == "coin") return 0;
    if (type == "cash") return 1;
    if (type == "love") return 2;
    return 3;
}

std::vector<std::string> textsOf(const Json::Value& list) {
    std::vector<std::string> out;
    if (!list.isArray()) return out;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) out.push_back(jr::textOf(jr::at(list, i)));
    return out;
}

} // namespace

bool cCareData::readGameDataFile(const char* file, const std::function<void(const char*, size_t)>& read) {
    std::string path;
    cConfig::getFilenameFromGamedata(file, path);
    unsigned long size = 0;
    // The buffer is freed when this method returns, so the reader has to parse or copy the bytes
    // during its call. They carry a size and need not end in a zero. The result true means only
    // that the file was found, not that its content could be parsed.
    std::unique_ptr<unsigned char[]> bytes(cGameDataFile::sharedGameDataFile()->getFileData(path.c_str(), "rb", &size));
    if (!bytes) {
        eng::log("[W] care - %s is missing; its table is empty", file);
        return false;
    }
    read(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(size));
    return true;
}

cCareData::~cCareData() {
    // Clears the global only if it still points here, so deleting an older instance does not cut
    // off a newer one.
    if (g_CareData == this) g_CareData = nullptr;
}

void cCareData::init() {
    initAction();
    initCombo();
}

void cCareData::initAction() {
    readGameDataFile(kActionFile, [this](const char* data, size_t size) { readAction(data, size); });
}

void cCareData::initCombo() {
    // readCombo adds to the tables and counts, so they are emptied first. That also discards the
    // completed marks, which is why setComboLoginData has to run after the file is read.
    m_comboTexts.clear();
    m_combos.clear();
    for (int& c : m_comboCounts) c = 0;
    readGameDataFile(kComboFile, [this](const char* data, size_t size) { readCombo(data, size); });
    setComboLoginData();
}

void cCareData::readAction(const char* data, size_t size) {
    Json::Value root;
    if (!data || !eng::parseJsonLogged(data, size, root, kActionFile) || !root.isObject()) return;
    const Json::Value& update = jr::field(root, "actupdate");
    for (Json::ArrayIndex i = 0; update.isArray() && i < update.size(); ++i) {
        if (i >= static_cast<Json::ArrayIndex>(kGroups)) {
            eng::log("[W] cCareData - %s: \"actupdate\" entries past the fifth are ignored", kActionFile);
            break;
        }
        const std::string text = jr::textOf(jr::at(update, i));
        // Entries pair with groups by position: the third time belongs to the third group.
        m_groups[i].updateTime.Set(text.c_str());
    }
    const Json::Value& groups = jr::field(root, "group");
    for (Json::ArrayIndex i = 0; groups.isArray() && i < groups.size(); ++i) {
        if (i >= static_cast<Json::ArrayIndex>(kGroups)) {
            eng::log("[W] cCareData - %s: groups past the fifth are ignored", kActionFile);
            break;
        }
        const Json::Value& g = jr::at(groups, i);
        sACTIONGROUP& group = m_groups[i];
        group.name = jr::S(g, "name");
        group.command = jr::I(g, "command");
        group.btnOpen = jr::S(g, "btn_open");
        group.btnClose = jr::S(g, "btn_close");
        group.iconDefault = jr::S(g, "icon_default");
        group.popupTitle = jr::S(g, "popup_title");
        // Falls back to the default icon, so icon_default has to be read before this line.
        group.iconWish = jr::S(g, "icon_wish", group.iconDefault);
        const Json::Value& acts = jr::field(g, "acts");
        for (Json::ArrayIndex j = 0; acts.isArray() && j < acts.size(); ++j) {
            const Json::Value& a = jr::at(acts, j);
            sACTION act;
            act.name = jr::S(a, "name");
            act.hint = jr::S(a, "hint");
            act.button = jr::S(a, "btn");
            act.object = jr::S(a, "object");
            act.animation.start = jr::S(a, "animation");
            // isLoop comes from whether "loop" could be read, not from a separate flag in the
            // file.
            act.animation.isLoop = jr::getS(a, "loop", act.animation.loop);
            jr::getS(a, "end", act.animation.end);
            act.drag = jr::B(a, "drag");
            act.flip = jr::B(a, "flip");
            act.update = jr::B(a, "update");
            group.acts.push_back(act);
        }
        group.hasChoices = group.acts.size() >= 2;
    }
}

void cCareData::readCombo(const char* data, size_t size) {
    Json::Value root;
    if (!data || !eng::parseJsonLogged(data, size, root, kComboFile) || !root.isObject()) return;
    const Json::Value& texts = jr::field(root, "Combo-Text");
    for (Json::ArrayIndex i = 0; texts.isArray() && i < texts.size(); ++i) {
        const Json::Value& t = jr::at(texts, i);
        sComboText text;
        text.image = jr::S(t, "image");
        text.texts = textsOf(jr::field(t, "text"));
        // emplace keeps the entry already there, so the first text listed for an act wins.
        m_comboTexts.emplace(sAct(jr::I(t, "group"), jr::I(t, "action")), text);
    }
    const Json::Value& list = jr::field(root, "Combo-List");
    for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) {
        const Json::Value& c = jr::at(list, i);
        sCombo combo;
        combo.index = jr::I(c, "index");
        combo.rewardKind = rewardKindOf(jr::S(c, "reward-type"));
        combo.rewardAmount = jr::I(c, "reward-amount");
        const Json::Value& acts = jr::field(c, "act-list");
        for (Json::ArrayIndex j = 0; acts.isArray() && j < acts.size(); ++j)
            combo.acts.emplace_back(jr::I(jr::at(acts, j), "group"), jr::I(jr::at(acts, j), "action"));
        combo.actCount = static_cast<int>(combo.acts.size());
        // A combo outside two to six acts could never be counted nor listed in the book.
        if (combo.actCount < 2 || combo.actCount > 6) {
            eng::log("[W] cCareData - %s: combo %d has %d acts; ignored", kComboFile, combo.index, combo.actCount);
            continue;
        }
        // Slot 0 counts combos of two acts and slot 4 those of six; a combo of three acts raises
        // slot 1. The range check above keeps the slot inside the array.
        ++m_comboCounts[combo.actCount - 2];
        m_combos.emplace(combo.index, combo);
    }
}

void cCareData::destroy() {
    for (sACTIONGROUP& g : m_groups) g.clear();
    m_comboTexts.clear();
    m_combos.clear();
    m_history.clear();
}

// The returned pointer leads into the table itself, so changes made through it last until destroy.
sACTIONGROUP* cCareData::getActionGroup(int group) {
    return group >= 0 && group < kGroups ? &m_groups[group] : nullptr;
}

sACTION* cCareData::getAction(int group, int act) {
    sACTIONGROUP* g = getActionGroup(group);
    return g ? g->getAction(act) : nullptr;
}

// The pointer stays valid until initCombo or destroy empties the map.
sCombo* cCareData::getCombo(int index) {
    auto it = m_combos.find(index);
    return it != m_combos.end() ? &it->second : nullptr;
}

// The group of a combo is its number of acts, not an action group and not a slot of m_comboCounts.
// An unknown index gives 0.
int cCareData::getComboGroup(int index) {
    const sCombo* combo = getCombo(index);
    return combo ? combo->actCount : 0;
}

// Takes the slot, which is the act count less 2: getComboMaxSize(1) is the count for combos of
// three acts.
int cCareData::getComboMaxSize(int i) const {
    return i >= 0 && i < kComboSizes ? m_comboCounts[i] : 0;
}

sComboText* cCareData::getComboTextFromAct(const sAct& act) {
    auto it = m_comboTexts.find(act);
    return it != m_comboTexts.end() ? &it->second : nullptr;
}

eng::SpriteFrame* cCareData::getImageFromAct(const sAct& act) {
    const sComboText* text = getComboTextFromAct(act);
    if (!text || text->image.empty()) return nullptr;
    // The frame is found only while the sheet holding it is loaded in the cache.
    return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(text->image);
}

eng::SpriteFrame* cCareData::getImageFromCombo(int index) {
    const sCombo* combo = getCombo(index);
    if (!combo || combo->acts.empty()) return nullptr;
    // The oldest act of the combo stands for the whole combo.
    return getImageFromAct(combo->acts.front());
}

void cCareData::setComboComplete(int index) {
    if (sCombo* combo = getCombo(index)) combo->completed = true;
}

void cCareData::setComboLoginData() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < g_Account.getSuccComboSize(i); ++j) {
            const int index = g_Account.getSuccComboIndex(i, j);
            // 0 means "no combo" in this class, so it is skipped; an index missing from the table
            // is ignored by setComboComplete.
            if (index != 0) setComboComplete(index);
        }
}

int cCareData::checkSequenceActsFromAct(const sAct& act) {
    // Drops the oldest act first, so the history never holds more than kHistory entries.
    if (m_history.size() >= static_cast<size_t>(kHistory)) m_history.pop_front();
    m_history.push_back(act);
    const int n = static_cast<int>(m_history.size());
    int best = 0;
    int bestCount = 0;
    for (const auto& entry : m_combos) {
        const sCombo& combo = entry.second;
        // The length test keeps the backward walk below from running past the start of the
        // history. back() is valid because readCombo admits no combo with fewer than two acts.
        if (combo.completed || combo.actCount > n || combo.acts.back() != act) continue;
        bool match = true;
        // Compares from the newest act backwards, so a combo matches only if its acts are the very
        // last ones done, without gaps.
        auto h = m_history.rbegin();
        for (auto c = combo.acts.rbegin(); c != combo.acts.rend(); ++c, ++h)
            if (*c != *h) {
                match = false;
                break;
            }
        // Fewest acts wins; on a tie the later (higher) index.
        if (match && (bestCount == 0 || combo.actCount <= bestCount)) {
            best = combo.index;
            bestCount = combo.actCount;
        }
    }
    // The history is kept after a match, so the same acts can still count towards a longer combo;
    // clearSequenceActs starts afresh.
    return best;
}
