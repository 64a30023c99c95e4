#pragma once
// One arithmetic question of the math game's pool: two operands, a sign, the result computed
// once, and the wrong answers ("traps") the keys may offer. The pool serves the same record
// again and again; each serving sets which number the expression hides (the result, or an
// operand for a bonus question).
#include <json/value.h>

#include <string>
#include <vector>

class MTQuestion {
public:
    enum Sign { kAdd = 0, kSub = 1, kMul = 2, kDiv = 3 };

    // Fills the record from one question object of the pattern file. False (the record left
    // unusable, the reason in *why) for a question the game cannot show: a field missing or
    // not an integer, a level below 1, a sign outside 0 to 3, a division by zero or one whose result does not
    // fit, a result outside the 32-bit range.
    bool set(const Json::Value& question, std::string* why = nullptr);

    // "%d%s%d=?", "?%s%d=%d" or "%d%s?=%d" by the hidden number.
    std::string getExpress() const;
    // The display text of the sign (string-table entries 259 to 262); empty for another sign.
    std::string getSignString() const;
    // The hidden number.
    int getAnswer() const;
    int getLevel() const { return m_level; }
    int getSign() const { return m_sign; }
    int getResult() const { return m_result; }
    int getBlank() const { return m_blank; }
    const std::vector<int>& getTraps() const { return m_traps; }
    // true: an operand is hidden (odd draw the first, even the second); false: the result.
    void setBonus(bool bonus);
    bool isBonus() const { return m_blank != 0; }
    // Replaces out by the texts of up to n keys, ascending: the answer and traps (the shuffled
    // traps first, then the file's order), steered by the pool's answer-position memory.
    void getKeys(std::vector<std::string>& out, unsigned n) const;

private:
    int m_level = 0;
    int m_first = 0;
    int m_second = 0;
    int m_sign = 0;
    int m_blank = 0;
    int m_result = 0;
    std::vector<int> m_traps;
};
