/*
 * Supplies board layouts from a text table. getNoteData loads the table into the shared dataList_
 * when that is empty, parse turns its digits into records of one level and kCells cells, and a
 * random record of the wanted level is copied out.
 */
#include "games/bubble/STNoteMaker.h"

#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPUtil.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <cstring>
#include <memory>

std::vector<STNoteMaker::sSTNoteData> STNoteMaker::dataList_;

void STNoteMaker::parse(const unsigned char* bytes, size_t size, std::vector<sSTNoteData>& out) {
    bool pending = false;   // a header was read, its cells are being read
    bool skip = false;      // the rest of the header line
    bool bad = false;       // the record holds a code outside the kinds
    int counter = 0;
    sSTNoteData record;
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = bytes[i];
        // A header is one digit, the level, and the rest of its line is skipped up to a carriage
        // return. The cell digits follow, with anything else between them ignored.
        if (c == 13) {
            skip = false;
            continue;
        }
        if (c < '0' || c > '9' || skip) continue;
        const int digit = c - '0';
        if (!pending) {
            pending = true;
            record = sSTNoteData();
            record.level = digit;
            counter = 0;
            bad = false;
            skip = true;
            continue;
        }
        if (counter < kCells) record.cells[counter] = static_cast<unsigned char>(digit);
        // A bad record is still read to its full length, so that the next header is looked for in
        // the right place.
        if (digit > 6) bad = true;
        if (++counter >= kCells) {
            if (bad) eng::log("STNoteMaker: a level %d record holds a code above 6; dropped", record.level);
            else out.push_back(record);
            pending = false;
        }
    }
}

void STNoteMaker::loadNoteData() {
    eng::Random::seedFromClock();
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(
        cGameDataFile::sharedGameDataFile()->getFileData("gamedata/puzzle.csv", "rb", &size));
    if (!data || size == 0) {
        eng::log("STNoteMaker: gamedata/puzzle.csv is missing or empty; boards are empty");
        return;
    }
    parse(data.get(), size, dataList_);
}

void STNoteMaker::getNoteData(unsigned char* cells, int level) {
    // After a failed load the list stays empty, so the next call tries again. cells must have room
    // for kCells bytes and is zeroed when the level has no record.
    if (dataList_.empty()) loadNoteData();
    std::vector<const sSTNoteData*> candidates;
    for (const sSTNoteData& d : dataList_)
        if (d.level == level) candidates.push_back(&d);
    if (candidates.empty()) {
        std::memset(cells, 0, kCells);
        return;
    }
    const int pick = RandomIntRange(0, static_cast<int>(candidates.size()) - 1);
    std::memcpy(cells, candidates[static_cast<size_t>(pick)]->cells, kCells);
}
