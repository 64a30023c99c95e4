#pragma once
// The act and combo tables of the care scene and the history of the player's last acts, which
// decides the combo a new act completes. One instance exists while a care scene does (the scene
// creates and deletes it); care classes reach it through g_CareData, null outside the scene.
#include "Classes/core/VUMPTime.h"

#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace eng {
class SpriteFrame;
}
namespace Json {
class Value;
}

// The cat's animation for one act (also the cat's own animation kinds).
struct sANIMATION {
    std::string start;
    std::string loop;
    std::string end;
    bool isLoop = false;
    void clear() { *this = sANIMATION(); }
};

struct sACTION {
    std::string name;
    std::string hint;     // up to two "%s", both the cat's name
    std::string button;
    std::string object;
    sANIMATION animation;
    bool drag = false;    // rubbed over the cat instead of dropped on it
    bool flip = false;
    bool update = false;  // doing it clears the group's new mark
};

struct sACTIONGROUP {
    VUMPTime updateTime;
    bool isNew = false;
    std::string name;
    int command = 0;      // sent as "type"; command - 1 is the group in the history and combos
    std::string btnOpen;
    std::string btnClose;
    std::string popupTitle;
    std::string iconDefault;
    std::string iconWish;
    bool hasChoices = false;
    std::vector<sACTION> acts;

    sACTION* getAction(int act) { return act >= 0 && act < static_cast<int>(acts.size()) ? &acts[act] : nullptr; }
    void clear() { *this = sACTIONGROUP(); }
};

struct sAct {
    int group = 0;
    int act = 0;
    sAct() = default;
    sAct(int g, int a) : group(g), act(a) {}
    bool operator==(const sAct& o) const { return group == o.group && act == o.act; }
    bool operator!=(const sAct& o) const { return !(*this == o); }
    bool operator<(const sAct& o) const { return group != o.group ? group < o.group : act < o.act; }
};

struct sComboText {
    std::string image;
    std::vector<std::string> texts;
};

struct sCombo {
    std::vector<sAct> acts;   // oldest first
    int index = 0;
    int actCount = 0;
    int rewardKind = 3;       // 0 coin, 1 rubies, 2 love, 3 other
    int rewardAmount = 0;
    bool completed = false;
};

class cCareData {
public:
    static const int kGroups = 5;
    static const int kHistory = 5;
    static const int kComboSizes = 5;   // 2 to 6 acts

    cCareData() = default;
    ~cCareData();
    cCareData(const cCareData&) = delete;
    cCareData& operator=(const cCareData&) = delete;

    void init();
    void initAction();
    void initCombo();
    // The same from file contents (the loaders above and the tests). Damaged data leaves the
    // tables empty; entries outside the tables' limits are skipped.
    void readAction(const char* data, size_t size);
    void readCombo(const char* data, size_t size);
    void destroy();
    // Hands the bytes of a care file of the game-data archive to the reader; logged and false
    // when the archive lacks it.
    static bool readGameDataFile(const char* file, const std::function<void(const char*, size_t)>& read);

    // null for a group or act outside the table.
    sACTIONGROUP* getActionGroup(int group);
    sACTION* getAction(int group, int act);
    sCombo* getCombo(int index);
    int getComboGroup(int index);
    int getComboMaxSize(int i) const;
    sComboText* getComboTextFromAct(const sAct& act);
    eng::SpriteFrame* getImageFromAct(const sAct& act);
    eng::SpriteFrame* getImageFromCombo(int index);
    void setComboComplete(int index);
    void setComboLoginData();

    // Appends the act to the history and returns the combo it completes, 0 for none.
    int checkSequenceActs(int group, int act) { return checkSequenceActsFromAct(sAct(group, act)); }
    int checkSequenceActsFromAct(const sAct& act);
    void clearSequenceActs() { m_history.clear(); }
    void clearLastAction() {
        if (!m_history.empty()) m_history.pop_back();
    }
    const std::list<sAct>& getHistory() const { return m_history; }
    const std::map<int, sCombo>& getCombos() const { return m_combos; }

private:
    sACTIONGROUP m_groups[kGroups];
    std::map<sAct, sComboText> m_comboTexts;
    std::map<int, sCombo> m_combos;
    std::list<sAct> m_history;
    int m_comboCounts[kComboSizes] = {0, 0, 0, 0, 0};
};

extern cCareData* g_CareData;
