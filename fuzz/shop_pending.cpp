// The stored list of unconfirmed store purchases over any content: the file is written by the
// library but lives in storage, where a crash, a full disk or another writer can leave anything.
// Reading it must never crash or throw; a record it keeps has every text it needs, and adding
// and removing a record over the damaged list must work too.
#include "fuzz/FuzzSupport.h"

#include "Classes/popup/cShopPending.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::setUpScratchRoot("shop_pending"), true);
    (void)ready;
    const std::string path = fuzzsupport::scratchRoot() + cShopPending::kFileName;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    volatile size_t sink = 0;
    for (const cShopPending::sRecord& r : cShopPending::load()) sink = sink + r.purchaseData.size();
    cShopPending::sRecord record;
    record.command = cShopPending::kShopCommand;
    record.sku = "ruby_1";
    record.purchaseData = "{\"orderId\":\"fuzz\"}";
    record.signature = "s";
    if (cShopPending::add(record)) cShopPending::remove(record.purchaseData);
    fuzzsupport::endInput();
    return 0;
}
