#pragma once
// One word of the typing game: its characters in reading order, one UTF-8 string each, as the
// pattern file gives them ("word"), and the file's "idx", which nothing reads.
#include <string>
#include <vector>

namespace Json {
class Value;
}

class TPGameWordData {
public:
    // The longest word the keyboard can lay out.
    static constexpr size_t kMaxLength = 5;

    // Fills the characters from "word" (each element as a string, in order) and the index from
    // "idx" (0 when absent or not an integer).
    void set(const Json::Value& word);
    // Why the word cannot be played (empty, longer than the keyboard, an element that is not
    // a non-empty string); empty when it can.
    std::string whyUnplayable(const Json::Value& word) const;

    std::string getWord() const;
    size_t getLength() const { return m_chars.size(); }
    const TPGameWordData* getWordChars() const { return this; }
    const std::string& getChar(size_t i) const { return m_chars[i]; }
    const std::vector<std::string>& getChars() const { return m_chars; }
    // Index of the first character equal to the text (byte for byte), -1 when none.
    int getCharIdx(const std::string& text) const;
    // The characters in word order, shuffled unless ordered.
    void getKeys(std::vector<std::string>& out, bool ordered) const;
    // 0 the typed text is the word, 1 a prefix of it (the empty text counts), 2 otherwise.
    int Compare(const std::string& typed) const;
    // 0 the typed text is the word, 1 the key is one of its characters, 2 otherwise.
    int Compare(const std::string& typed, const std::string& key) const;
    int getFileIndex() const { return m_fileIndex; }

private:
    std::vector<std::string> m_chars;
    int m_fileIndex = 0;
};
