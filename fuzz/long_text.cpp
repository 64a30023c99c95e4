// Texts from outside laid out as labels lay them out, at a length no layout that is not linear
// in it could finish within the run's time limit: the first byte picks the width and the
// line-break mode, the rest is repeated past 512 KiB, then wrapped, cut with "..." to fit and
// set on both kinds of label. (The engine's file target lays out such texts as they come.)
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::setUpScratchRoot("long_text"), true);
    (void)ready;
    if (size < 2) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (text.size() < (1u << 19)) text += text;
    fuzzsupport::layOut(text, data[0]);
    fuzzsupport::endInput();
    return 0;
}
