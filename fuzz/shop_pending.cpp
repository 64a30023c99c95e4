// The stored list of unconfirmed store purchases over any content: the file is written by the
// library but lives in storage, where a crash, a full disk or another writer can leave anything.
// Reading it must never crash or throw; a record it keeps has every text it needs. The input is
// the list file itself and, from its second half, a list set aside by an earlier run: reading
// sets a damaged list aside and takes the whole records out of both, and adding and removing a
// record over what is left must work too.
#include "fuzz/FuzzSupport.h"

#include "Classes/popup/cShopPending.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void writeBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
}

// Everything the last input left in the storage root but the reserve.
void clearRoot(const std::string& root) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(root, ec)) {
        const std::string name = e.path().filename().string();
        if (name.compare(0, std::strlen(cShopPending::kFileName), cShopPending::kFileName) == 0 &&
            name != cShopPending::kReserveName)
            std::filesystem::remove(e.path(), ec);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::setUpScratchRoot("shop_pending"), cShopPending::keepReserve(), true);
    (void)ready;
    const std::string root = fuzzsupport::scratchRoot();
    clearRoot(root);
    cShopPending::resetForTest();
    const size_t half = size / 2;
    writeBytes(root + cShopPending::kFileName, data, size);
    writeBytes(root + cShopPending::kKeptPrefix + "1", data + half, size - half);
    volatile size_t sink = 0;
    for (const cShopPending::sRecord& r : cShopPending::load()) sink = sink + r.purchaseData.size();
    cShopPending::sRecord record;
    record.command = cShopPending::kShopCommand;
    record.sku = "ruby_1";
    record.purchaseData = "{\"orderId\":\"fuzz\"}";
    record.signature = "s";
    if (cShopPending::add(record)) cShopPending::remove(record.purchaseData);
    return 0;
}
