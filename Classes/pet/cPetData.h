#pragma once
// The pet catalogue and pet rules the account relies on: the service switch, the pets' names,
// how long the current pet needs to fill its coin store (for the pet-coin alarm), the hidden
// pets of the draw and the pet tutorial's show count. The catalogue rows are registered by
// the pet screens' data loading; without a row a pet has no name and no charge data.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Json {
class Value;
}

class cPetData {
public:
    struct sPetInfo {
        std::string name;
        bool rare = false;
        // Coin capacity by level (index 0 = level 1); the last entry covers higher levels.
        std::vector<uint32_t> coinCapacity;
        // What the round shows of the pet: the game it favours (its name, or the all-games
        // text), its effect text, its bonuses in percent and its effect codes.
        std::string targetGameName;
        std::string effectText;
        int scoreBonus = 0;
        int footstampBonus = 0;
        int careBonus = 0;
        int coinBonus = 0;
        int category = 0;   // 1 time, 2 score, 3 footstamp, 4 care, 5 coin
        std::vector<int> effects;
        // The effect category, 1 (time) for a pet with an effect that adds time.
        int getEffectCategory() const;
    };

    // Installs the tutorial popup's show count as the one the settings file keeps.
    cPetData();

    static bool IsService() { return true; }
    // Reads the pet script "s_petscript.json" of the game-data archive: the catalogue becomes
    // its "Pet" rows (index and name). A missing or broken script leaves the catalogue empty.
    // Nothing happens while pets are not in service.
    void init();

    void setPetInfo(int itemCode, const sPetInfo& info) { m_catalogue[itemCode] = info; }
    const sPetInfo* getPetInfo(int itemCode) const;
    // The pet's catalogue record, or null when no pet has that id.
    const sPetInfo* getData(int petId) const { return getPetInfo(petId); }
    // One cheer line of the current pet; "" while no cheer lines are known.
    std::string getCheerString() const { return m_cheer; }
    void setCheerString(const std::string& text) { m_cheer = text; }
    // The pet's name, or null for an item code the catalogue does not know.
    const char* getPetName(int itemCode) const;
    // Level of a pet with this much experience (100 per level, from 1).
    static int getLevelFromExp(int exp);

    // Brings the owned pet's charged coins up to date (one coin a second since its last charge,
    // capped at its capacity) and returns the seconds until the store is full; 0 when it is
    // full, when the serial is not owned, or when the pet has no charge data.
    uint32_t getRemainChargeTime(uint32_t serial);

    // "pet-list" of a reply (array of item codes) becomes the hidden-pet list.
    void setHidePetList(const Json::Value& reply);
    const std::vector<int>& getHidePetList() const { return m_hidden; }
    // Whether a rare pet that is not hidden remains to be drawn.
    bool isRarePetRemain() const { return m_rareRemain; }

    int GetTutorialPopupShowCount() const { return m_tutorialCount; }
    void SetTutorialPopupShowCount(int count) { m_tutorialCount = count; }

private:
    void updateRareRemain();

    std::map<int, sPetInfo> m_catalogue;
    std::vector<int> m_hidden;
    bool m_rareRemain = true;
    int m_tutorialCount = 0;
    std::string m_cheer;
};

extern cPetData g_petdata;
