// The game-data archive's tables as the game reads them: the first byte picks the table, the
// rest is its text, stored in an archive opened as the connect step opens the downloaded one.
// Balance rows, the pet catalogue, the every-ranking rewards, the regular event's kinds, the
// daily mission list, the attendance board, the gacha machines, the care table (whose
// presence the archive checks when it opens), the care acts and combos the care scene plays
// by, and the regional competition's areas are read from it; nothing may crash or throw,
// whatever the text.
#include "fuzz/FuzzSupport.h"

#include "Classes/careSystem/cCareData.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cMissionListTable.h"
#include "Classes/popup/cNewAttendenceEventLayer.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"
#include "Classes/regional_competition/cRegionalCompetition.h"
#include "Classes/rouletteGacha/cGachaData.h"
#include "engine/base/Ref.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::setUpScratchRoot("tables"), true);
    (void)ready;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 11) {
    case 0:
        fuzzsupport::openArchiveWith("balance_table.json", text);
        g_BalanceTable.init();
        for (int type = 0; type < 64; ++type)
            if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(type)) (void)row->getBonusValue(0);
        break;
    case 1:
        fuzzsupport::openArchiveWith("s_petscript.json", text);
        g_petdata.init();
        (void)g_petdata.getPetName(1);
        break;
    case 2:
        fuzzsupport::openArchiveWith("s_every-ranking.json", text);
        g_everyrank.init();
        (void)g_everyrank.getRewardFromRank(1);
        break;
    case 4: {
        fuzzsupport::openArchiveWith("s_missionList.json", text);
        if (cMissionListTable* table = cMissionListTable::create()) {
            table->retain();
            table->getMissionListData();
            table->release();
        }
        break;
    }
    case 5: {
        fuzzsupport::openArchiveWith("s_attendance.json", text);
        const cNewAttendenceEventLayer::sScript script = cNewAttendenceEventLayer::parseScript(text.data(), text.size());
        (void)script.info.maxDay;
        break;
    }
    case 6:
        fuzzsupport::openArchiveWith("s_gacha-shop.json", text);
        g_gacha.loadArchiveTable();
        break;
    case 7:
        fuzzsupport::openArchiveWith("s_caresystem.json", text);
        break;
    case 8:
    case 9: {
        // The act groups or the combos, read as the care scene reads them, then played through:
        // every act of every group looked up and a run of acts checked against the combos.
        fuzzsupport::openArchiveWith(data[0] % 11 == 8 ? "s_careaction.json" : "s_carecombo.json", text);
        cCareData care;
        care.init();
        for (int group = -1; group <= cCareData::kGroups; ++group) {
            sACTIONGROUP* g = care.getActionGroup(group);
            for (int act = -1; g && act <= static_cast<int>(g->acts.size()); ++act) (void)care.getAction(group, act);
        }
        for (int i = 0; i < 12; ++i) (void)care.checkSequenceActs(i % 5, i % 3);
        for (int i = -1; i <= cCareData::kComboSizes; ++i) (void)care.getComboMaxSize(i);
        for (const auto& combo : care.getCombos()) {
            (void)care.getComboGroup(combo.first);
            (void)care.getImageFromCombo(combo.first);
        }
        care.destroy();
        break;
    }
    case 10:
        fuzzsupport::openArchiveWith("s_area.json", text);
        g_rcdata.loadArchiveAreas();
        for (const auto& region : g_rcdata.getRegionData()) (void)g_rcdata.getRegionName(region.first);
        (void)g_rcdata.getRegionName(-1);
        break;
    default: {
        fuzzsupport::openArchiveWith("s_regularEvent.json", text);
        cRegularSpecialEventLayer event;
        event.getScript();
        (void)event.getStuffs().size();
        break;
    }
    }
    eng::AutoreleasePool::getInstance()->clear();
    return 0;
}
