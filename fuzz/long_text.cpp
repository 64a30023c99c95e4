// Texts from outside laid out as labels lay them out, at a length no layout that is not linear
// in it could finish within this target's time limit: the first byte picks the width, the
// line-break mode and which of the layouts runs (wrapped, cut with "..." to fit, measured, or set
// on either kind of label), the rest is repeated past 64 KiB. A linear layout of that takes a
// few hundredths of a second here; one that goes over the text again for every character or
// word takes many seconds, past the 2-second limit fuzz/long_text.options gives the target.
// (64 KiB and one layout an input rather than more, so the target runs its thousands of
// inputs in the test's slot; the engine's file target lays out such texts as they come.)
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::setUpScratchRoot("long_text"), true);
    (void)ready;
    if (size < 2) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (text.size() < (1u << 16)) text += text;
    fuzzsupport::layOutPart(text, data[0], data[0] >> 4);
    fuzzsupport::endInput();
    return 0;
}
