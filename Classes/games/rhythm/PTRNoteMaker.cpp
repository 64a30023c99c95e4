/*
 * Turns the bytes of the pattern file into eight lists by beat count, from which Generate draws at
 * random, and works out scores and speeds from a copy of the balance row. Loading has to come
 * before Generate, and setBalanceData before the value methods.
 */
#include "Classes/games/rhythm/PTRNoteMaker.h"

#include "Classes/cGameDataFile.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <cstdint>
#include <memory>

std::vector<PTRNoteMaker::sPTRNoteData> PTRNoteMaker::s_lists[PTRNoteMaker::kSlots];
cBalanceTable::sBalanceData PTRNoteMaker::s_balance;

bool PTRNoteMaker::IsDataLoaded() {
    for (const auto& list : s_lists)
        if (!list.empty()) return true;
    return false;
}

void PTRNoteMaker::clear() {
    for (auto& list : s_lists) list.clear();
}

bool PTRNoteMaker::LoadDataFromFile() {
    // loadFromData appends, so without this check a further call would store the patterns a second
    // time.
    if (IsDataLoaded()) return true;
    // Room for 2 patterns of one beat up to 256 of eight, the number of different ones each length
    // can have.
    for (int i = 0; i < kSlots; ++i) s_lists[i].reserve(size_t(2) << i);
    eng::Random::seedFromClock();
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(cGameDataFile::sharedGameDataFile()->getFileData(getFileName(), "rb", &size));
    if (!data) {
        eng::log("rhythm: %s is missing; no patterns", getFileName());
        return true;
    }
    loadFromData(data.get(), size);
    return true;
}

size_t PTRNoteMaker::loadFromData(const unsigned char* data, size_t size) {
    size_t stored = 0;
    sPTRNoteData record{};
    int letters = 0;
    int line = 1;
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = data[i];
        if (c == 'A' || c == 'B') {
            // Letters past the eighth are counted but not stored, which keeps the write inside the
            // record and lets the end of the line see the excess.
            if (letters < kSlots) record.slot[letters] = c == 'A' ? 0 : 1;
            ++letters;
        } else if (c == '\r') {
            if (letters > kSlots) {
                eng::log("rhythm: line %d of %s has %d beats; dropped", line, getFileName(), letters);
            } else if (letters > 0) {
                // The record is reused from line to line, so its tail is overwritten: AB gives 0,
                // 1 and six times -1, stored in list 1.
                for (int j = letters; j < kSlots; ++j) record.slot[j] = -1;
                s_lists[letters - 1].push_back(record);
                ++stored;
            }
            letters = 0;
            ++line;
        }
    }
    return stored;
}

const std::vector<PTRNoteMaker::sPTRNoteData>& PTRNoteMaker::patternsOf(int beats) {
    static const std::vector<sPTRNoteData> none;
    return beats >= 1 && beats <= kSlots ? s_lists[beats - 1] : none;
}

int PTRNoteMaker::Generate(int level, int out[kSlots]) {
    const int wanted = level <= 0 ? 5 : level == 1 ? 6 : level == 2 ? 7 : 8;
    // The nearest length that has patterns; on a tie the shorter one.
    int count = 0;
    // For a wanted 7 the lengths are tried in the order 7, 6, 8, 5, 4 and on down.
    for (int d = 0; d < kSlots && count == 0; ++d) {
        if (wanted - d >= 1 && !s_lists[wanted - d - 1].empty()) count = wanted - d;
        else if (wanted + d <= kSlots && !s_lists[wanted + d - 1].empty()) count = wanted + d;
    }
    if (count == 0) {
        for (int i = 0; i < kSlots; ++i) out[i] = -1;
        return 0;
    }
    if (count != wanted) eng::log("rhythm: no pattern of %d beats; one of %d is played", wanted, count);
    const std::vector<sPTRNoteData>& list = s_lists[count - 1];
    const sPTRNoteData& pick = list[static_cast<size_t>(eng::Random::lrand48()) % list.size()];
    for (int i = 0; i < kSlots; ++i) out[i] = pick.slot[i];
    return count;
}

int PTRNoteMaker::GetMagPoint(int fever) {
    return fever >= 1 && fever <= 3 ? s_balance.fever_mag[fever] : s_balance.fever_mag[0];
}

unsigned PTRNoteMaker::GetScore(int fever, int value) {
    // Multiplied in 64 bits, so the product cannot overflow a signed int before the cast.
    return static_cast<unsigned>(static_cast<int64_t>(value) * GetMagPoint(fever));
}

float PTRNoteMaker::GetSpeedRate(int value) {
    float speed = s_balance.getBonusTime(3);
    if (value <= 499) return speed;
    // One step is added, not the sum of those passed: 1200 gives entry 3 plus entry 5, without
    // entry 4.
    if (value <= 1099) return speed + s_balance.getBonusTime(4);
    if (value <= 1799) return speed + s_balance.getBonusTime(5);
    return speed + s_balance.getBonusTime(6);
}
