// The game-data archive's tables as the game reads them: the first byte picks the table, the
// rest is its text, stored in an archive opened as the connect step opens the downloaded one.
// Balance rows, the pet catalogue, the every-ranking rewards and the regular event's kinds are
// read from it; nothing may crash or throw, whatever the text.
#include "fuzz/FuzzSupport.h"

#include "Classes/data/cBalanceTable.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::setUpScratchRoot("tables"), true);
    (void)ready;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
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
        (void)g_everyrank.getRewardTable().isObject();
        break;
    default: {
        fuzzsupport::openArchiveWith("s_regularEvent.json", text);
        cRegularSpecialEventLayer event;
        event.getScript();
        (void)event.getStuffs().size();
        break;
    }
    }
    return 0;
}
