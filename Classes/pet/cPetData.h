#pragma once
// The pet catalogue and the rules around pets. It is read once per connect from the pet script
// "s_petscript.json" of the game-data archive and then answers the lobby, the round shell and
// every pet screen: names, grades, prices, gacha kinds, the coin charge table, levels from
// experience, the coin a pet charges over time, the premium pick-up period, the guide counter,
// the pets on offer, the composed effect text and the fillers of pet widgets.
//
// The script is outside input: every member is type-checked before it is read, a member of the
// wrong type counts as absent, and an entry whose grade lies outside the fixed tables is dropped
// with a log line. A script that is missing or does not parse leaves the catalogue empty (every
// lookup then answers its "unknown pet" value) and says so in the log.
//
// Texts from data (pet texts, "EffectString", "GotchaString", item effect texts, "EffectDesc") are
// formats only when their conversions are exactly the arguments the caller passes; otherwise
// they show as they stand. A text used without arguments shows "%%" as "%".
//
// --- index ---
// cPetData.cpp         construction, loading the script, plain lookups
// cPetDataRules.cpp    levels, coin charge, pick-up event, pets on offer, guide counter, texts
// cPetDataWidgets.cpp  widget fillers and frame names
#include "Classes/core/VUMPTime.h"
#include "Classes/core/cTextFormat.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace eng {
class LabelBMFont;
class LabelTTF;
class Node;
class Sprite;
} // namespace eng

class cPetData {
public:
    static constexpr int kMaxLevel = 10;
    static constexpr int kGradeCount = 5;       // grades 0 to 4 in the tables (pets use 1 to 4)
    static constexpr int kGrade2Count = 4;      // second grades 0 to 3
    static constexpr int kCategoryCount = 6;
    static constexpr int kPetNodeTag = 10111;
    static constexpr int kTutorialShowLimit = 2;

    struct sData {
        int grade = 1;
        int grade2 = 1;
        std::string name;
        std::string targetGameName;
        std::string effectDesc;
        int scoreBonus = 0;
        int footstamp = 0;
        int careBonus = 0;
        int coinBonus = 0;
        int effectCategory = 0;
        std::vector<unsigned> effects;
    };

    struct gotchaRange {
        int min = 0;
        int max = 0;
        std::string priceType;   // "coin": paid in coins; anything else: rubies
        std::string typeP;       // the draw method sent with "pet/buy"
        int price = 0;
        int priceDiscount = 0;
        int type = 0;
        int title = 1;           // 2 marks the special draw
    };

    struct sChargeCoin {
        sChargeCoin(unsigned t, int c) : time(t), coin(c) {}
        unsigned time;   // seconds until the charge is full
        int coin;        // coins a full charge pays
    };

    struct sCCB {
        std::string file;
        std::vector<int> petIndexes;
    };

    // Installs the guide count as the one the settings file keeps.
    cPetData();

    static bool IsService() { return true; }
    static int getMaxLevel() { return kMaxLevel; }

    // --- loading ---
    // Reads "s_petscript.json" from the game-data archive (nothing while pets are not in service).
    void init();
    // Empties the catalogue and reads a script from its text; false (logged, catalogue empty)
    // when the text does not parse as a JSON object.
    bool load(const char* text, size_t size);
    bool load(const std::string& text) { return load(text.data(), text.size()); }

    // --- catalogue lookups ---
    const sData* getData(int petIndex) const;
    const std::map<int, sData>& getPetContainer() const { return m_pets; }
    const char* getPetName(int petIndex) const;
    // The scene file to draw the pet with; never null (empty when the script names none).
    const char* getPetccbi(int petIndex) const;
    // True when the pet's part images come from an extra sprite sheet; its name is written to out
    // (size bytes, terminated).
    bool getImagePlistFromChangeParts(int petIndex, char* out, size_t size) const;
    template <size_t N>
    bool getImagePlistFromChangeParts(int petIndex, char (&out)[N]) const {
        return getImagePlistFromChangeParts(petIndex, out, N);
    }
    int getGotchaSize() const { return static_cast<int>(m_gotcha.size()); }
    // A copy of the gacha kind; a kind outside the list gives a new record (logged).
    gotchaRange getGotchaRange(int kind) const;
    int GetSacrificePrice() const { return m_sacrificePrice; }
    int getMaxPetCnt() const { return m_maxPetCnt; }
    bool IsRequestInfoOnView() const { return m_requestInfoOnView; }
    unsigned getSellPriceByGrade(int grade) const;
    unsigned getSellPrice(int petIndex) const;
    unsigned getLevelupPriceByLevel(int level) const;
    unsigned getLevelupPrice(unsigned exp) const;
    unsigned getComposeGradeMax(int gradeA, int gradeB) const;
    bool IsCoinGacha(int petIndex) const;
    bool IsMilkGacha(int petIndex) const { return !IsCoinGacha(petIndex); }
    bool IsHoldsAPet(int petIndex) const;
    // The score-bonus text of the pet; empty without the pet or a score bonus.
    std::string getScoreString(int petIndex) const;
    // A cheer at random (the list is shuffled in place); empty when there are none.
    std::string getCheerString();
    // A random draw text of the pet's grade with its name put in, written to out (size bytes,
    // terminated); out unchanged without the pet or without texts for its grade. Returns out.
    char* getGotchString(int petIndex, char* out, size_t size) const;
    template <size_t N>
    char* getGotchString(int petIndex, char (&out)[N]) const { return getGotchString(petIndex, out, N); }
    std::string getEffectCategoryText(int category) const;
    const std::vector<std::string>& getCheerStrings() const { return m_cheer; }
    const std::vector<sChargeCoin>& getChargeCoinList(int grade, int grade2) const;

    // --- levels ---
    static unsigned getExp(int i);   // entry i (0 to 9) of the experience table; 0 outside
    static int getLevel(unsigned exp);
    static int getPercent(unsigned exp);
    // The percent; below the maximum level the level is written too, at it `level` is kept.
    static int getLevelAndPercent(unsigned exp, int& level);

    // --- coin charge ---
    // The entry of that grade pair and level (clamped to 1 to 10); null for a grade pair outside
    // the table or a level past a short list.
    const sChargeCoin* getChargeCoinByGrade(int grade, int grade2, int level) const;
    const sChargeCoin* getChargeCoin(int petIndex, int level) const;
    bool IsCoinMax(uint32_t serial) const;
    // Brings the owned pet's charge up to date with the device clock. A clock that went back
    // (or stood still) moves the last charge time to now and charges nothing.
    void calcChargedCoin(uint32_t serial);
    // Seconds until the charge is full, after bringing it up to date; 0 when full or when the
    // pet or its charge entry is missing.
    uint32_t getRemainChargeTime(uint32_t serial);

    // --- effect text ---
    // The pet texts of the charge line: coins of a full charge every so many whole hours, with
    // the forms for one hour, one coin and both.
    static constexpr int kTextCharge = 0, kTextChargeOneHour = 21, kTextChargeOneCoin = 22, kTextChargeOneOfBoth = 23;
    // The charge line of an entry: coin coins every seconds / 3600 hours (truncated), at most
    // 127 bytes; a text that does not take its arguments shows as it stands.
    static std::string chargeText(int coin, unsigned seconds);
    // The text of what the pet does, valid until the next call; empty without the pet. The
    // serial of an owned pet gives the charge line of its level, any other the maximum level.
    const char* getEffectString(int petIndex, uint32_t serial);

    // --- pets on offer ---
    // The reply's "pet-list" becomes the pets on offer (nothing without it).
    void setHidePetList(const Json::Value& reply);
    bool isHidePet(int petIndex) const;
    bool isEnableRare() const { return m_rare; }
    const std::vector<int>& getShownPetList() const { return m_shown; }

    // --- pick-up event ---
    void setRareEvent(const Json::Value& reply);
    bool isRareEvent() const;
    uint32_t getRareEventEndTime() const { return m_eventEnd; }
    VUMPTime getRareEventEnddate() const { return m_eventEndDate; }
    int getRareEventEndweekday() const { return m_eventEndWeekday; }

    // --- guide popup counter ---
    void IncreaseTutorialPopupShowCount() { ++m_tutorialCount; }
    void SetTutorialPopupShowCount(int count) { m_tutorialCount = count; }
    int GetTutorialPopupShowCount() const { return m_tutorialCount; }
    bool IsShowTutorialPopup() const { return IsService() && m_tutorialCount < kTutorialShowLimit; }

    // --- widgets --- (every widget argument may be null)
    // Owned-pet form: null (and nothing changed) when the account has no pet of that serial.
    const sData* setUIData(uint32_t serial, eng::LabelTTF* name, eng::LabelBMFont* level, eng::Sprite* gradeStar,
                           eng::Node* petNode, eng::LabelTTF* effect, eng::Sprite* gradeBg, bool playIdle,
                           eng::LabelTTF* name2);
    // Catalogue form.
    const sData* setUIData(int petIndex, eng::LabelTTF* name, eng::Sprite* gradeStar, eng::Node* petNode,
                           eng::LabelTTF* effect, eng::Sprite* gradeBg, bool playIdle, eng::LabelTTF* name2);
    void setPetHead(int petIndex, eng::Node* node) const;
    static void removePetFromPetNode(eng::Node* node);
    static void setUIPetMinipc(int petIndex, eng::Sprite* sprite);

    static const char* getGradeImage(int grade);
    static const char* getGradeBgImage(int grade);
    static const char* getGradeBgImagePetCompose(int grade);
    // "mini_pet_%03d.png" in one shared buffer, valid until the next call.
    static const char* getMiniPetImage(int petIndex);

private:
    void clear();
    void readPet(const Json::Value& entry);
    void readChargeCoin(const Json::Value& entry);
    void appendLine(const std::string& line);

    std::vector<sCCB> m_ccb;
    std::string m_defaultCCB;
    std::map<int, sData> m_pets;
    std::string m_fmtScore, m_fmtCare, m_fmtFootstamp, m_fmtCoin;
    std::string m_effectText;
    int m_defaultPlist = 0;
    std::vector<int> m_plist;
    std::vector<int> m_shown;
    bool m_rare = true;
    std::vector<gotchaRange> m_gotcha;
    std::vector<std::string> m_gotchaText[kGradeCount];
    std::vector<std::string> m_cheer;
    std::vector<std::string> m_categoryNames;
    std::map<unsigned, unsigned> m_sellPrice;
    std::map<unsigned, unsigned> m_levelupPrice;
    std::vector<sChargeCoin> m_charge[kGradeCount][kGrade2Count];
    unsigned m_compose[5][5] = {};
    bool m_requestInfoOnView = false;
    int m_maxPetCnt = 0;
    int m_tutorialCount = 0;
    int m_sacrificePrice = 0;
    uint32_t m_eventEnd = 0;
    int m_eventEndWeekday = 0;
    VUMPTime m_eventEndDate;
};

extern cPetData g_petdata;

// Texts from data: a format is filled only when its conversions are exactly the arguments
// passed, else the text shows as it stands; without arguments "%%" shows as "%". Every result is
// cut to 127 bytes at a character boundary, the size the pet screens lay out.
namespace petText {
const size_t kBufferSize = 128;
std::string cut(const std::string& text);
std::string asItStands(const char* text);
template <typename... A>
std::string fill(const char* text, const A&... args) {
    if (!text) return std::string();
    if (!cTextFormat::matchesArgs(text, args...)) {
        cTextFormat::report("format mismatch", "pet catalogue",
                            "\"" + std::string(text) + "\" given " + cTextFormat::kindsOf({cTextFormat::Arg(args)...}));
        return cut(text);
    }
    char buf[kBufferSize];
    cTextFormat::formatTo(buf, sizeof(buf), text, nullptr, args...);
    return buf;
}
} // namespace petText
