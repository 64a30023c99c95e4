#pragma once
// One tuning row per mini-game, from "gamedata/balance_table.json" of the game-data archive:
// score start and step, four fever levels (multiplier, combo, time) and the game's own bonus
// values and times. Filled by init() once per run, when the connect sequence has the archive;
// a game started before that gets no row and keeps its own defaults.
//
// The parse need not cost the frame that opens the main menu: prepare(), once the archive is
// final, takes the member's bytes and parses them on the read-ahead worker; init() then adopts the
// rows (waiting for the worker only if it has not finished) instead of parsing them itself.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class cBalanceTable {
public:
    struct sBalanceData {
        int score_start = 0;
        int score_unit = 0;
        int fever_mag[4] = {0, 0, 0, 0};
        int fever_combo[4] = {0, 0, 0, 0};
        int fever_time[4] = {0, 0, 0, 0};
        std::vector<int> bonus_value;
        std::vector<float> bonus_time;

        sBalanceData() = default;
        sBalanceData(const sBalanceData&) = default;
        sBalanceData& operator=(const sBalanceData&) = default;
        ~sBalanceData() = default;

        // bonus_value[i], or 0 outside the list (a negative i included).
        int getBonusValue(int i) const;
        // bonus_time[i], or 0.0 outside the list.
        float getBonusTime(int i) const;
        // Copies the numbers always, and each list only when this row's list is not empty.
        void Copy(sBalanceData& target) const;
    };

    cBalanceTable() = default;
    ~cBalanceTable() = default;

    // Empties the table and reads it from the archive, or takes what prepare() parsed; no data or
    // bad JSON leaves it empty.
    void init();
    // Reads the archive's member now (main thread) and parses it on the read-ahead worker, for the
    // next init(). A second call replaces the first's work.
    void prepare();
    bool isPrepared() const { return static_cast<bool>(m_prepared); }
    // Reads rows from the file's bytes (init's parser; exposed for tests and tools).
    void initFromData(const unsigned char* data, unsigned long size);
    // The row of the game type, or null. Valid until the next init().
    const sBalanceData* getData(int gameType) const;
    // The row the quiz games play with: the game's row, or quizDefault() when the table has
    // none; a fever_combo below 1 (a gauge step of 1/0) becomes the default's. Each repair is
    // logged.
    sBalanceData getQuizData(int gameType) const;
    // Steps of 100, multiplier 1, the gauge filled by 10 answers (hyper fever: 1), waits of 3 s
    // (hyper fever: 5 s), no bonus values.
    static sBalanceData quizDefault();
    bool empty() const { return m_rows.empty(); }
    size_t size() const { return m_rows.size(); }

private:
    using Rows = std::map<int, sBalanceData>;
    // Parses without logging (any thread): the rows, or false with the parser's complaint.
    static bool parseRows(const unsigned char* data, unsigned long size, Rows& rows, std::string& error);
    struct Prepared;   // the worker's result (cBalanceTable.cpp)

    Rows m_rows;
    std::shared_ptr<Prepared> m_prepared;
};

extern cBalanceTable g_BalanceTable;
