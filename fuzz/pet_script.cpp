// Fuzzes the pet script reader: any bytes as "s_petscript.json", then every lookup the pet
// screens make for each pet it yielded (names, scene files, sheets, prices, charge rows, draw and
// effect texts) and for indexes around it. The script is downloaded data; no input may crash or
// make a text overrun its buffer.
#include "Classes/pet/cPetData.h"
#include "engine/platform/Log.h"

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        eng::setLogToStderr(false);
        return true;
    }();
    (void)once;
    static cPetData pets;
    pets.load(reinterpret_cast<const char*>(data), size);
    volatile size_t sink = 0;
    auto probe = [&](int index) {
        char text[128];
        char sheet[64];
        sink = sink + (pets.getPetName(index) ? 1 : 0);
        sink = sink + std::char_traits<char>::length(pets.getPetccbi(index));
        sink = sink + pets.getImagePlistFromChangeParts(index, sheet);
        sink = sink + pets.getSellPrice(index) + pets.IsCoinGacha(index);
        for (int level = -1; level <= cPetData::kMaxLevel + 1; ++level)
            sink = sink + (pets.getChargeCoin(index, level) ? 1 : 0);
        text[0] = '\0';
        sink = sink + std::char_traits<char>::length(pets.getGotchString(index, text));
        sink = sink + pets.getScoreString(index).size();
        sink = sink + std::char_traits<char>::length(pets.getEffectString(index, 0));
    };
    for (const auto& p : pets.getPetContainer()) {
        probe(p.first);
        probe(p.first < INT_MAX ? p.first + 1 : p.first - 1);
    }
    probe(0);
    for (int kind = -1; kind <= pets.getGotchaSize(); ++kind) sink = sink + pets.getGotchaRange(kind).price;
    for (int a = -1; a <= 6; ++a)
        for (int b = -1; b <= 6; ++b) sink = sink + pets.getComposeGradeMax(a, b);
    for (int c = -1; c <= 7; ++c) sink = sink + pets.getEffectCategoryText(c).size();
    sink = sink + pets.getCheerString().size();
    return 0;
}
