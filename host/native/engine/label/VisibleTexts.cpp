/*
 * Collects the non-empty label texts among the nodes that forEachShownNode visits, as pairs or as
 * one escaped string with a line per label. The line form takes an optional filter, and
 * mayHoldLatinWord has the shape of one: it decodes the text code point by code point and stops at
 * the first two neighbours that may be Latin letters. Nothing is kept between calls.
 */
#include "host/native/engine/label/VisibleTexts.h"

#include "engine/label/LabelProtocol.h"
#include "host/native/engine/node/ShownNodes.h"

#include <cstdint>

namespace eng {

std::vector<std::pair<std::string, std::string>> visibleTexts(const Node* root) {
    std::vector<std::pair<std::string, std::string>> out;
    forEachShownNode(root, [&out](const Node* node, const std::vector<const Node*>& chain) {
        if (const auto* label = dynamic_cast<const LabelProtocol*>(node))
            if (!label->getString().empty()) out.emplace_back(shownNodePath(chain), label->getString());
    });
    return out;
}

std::string visibleTextLines(const Node* root, bool (*keep)(const std::string& text)) {
    std::string lines;
    forEachShownNode(root, [&lines, keep](const Node* node, const std::vector<const Node*>& chain) {
        const auto* label = dynamic_cast<const LabelProtocol*>(node);
        if (!label) return;
        const std::string& text = label->getString();
        // The filter sees the raw text, before escaping, and is not asked about an empty one.
        if (text.empty() || (keep && !keep(text))) return;
        lines += shownNodePath(chain);
        lines += '\t';
        for (char c : text) {
            if (c == '\\') lines += "\\\\";
            else if (c == '\n') lines += "\\n";
            else if (c == '\t') lines += "\\t";
            else lines += c;
        }
        lines += '\n';
    });
    return lines;
}

namespace {

// The code point at `i` of a UTF-8 text, `i` moved past it; a stray byte reads as itself.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    // The lead byte gives the number of bytes that follow: for EA B0 80 it is 2, and cp goes 0xA,
    // 0x2B0, 0xAC00.
    const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = more == 3 ? c & 0x07u : more == 2 ? c & 0x0Fu : more == 1 ? c & 0x1Fu : c;
    for (int k = 0; k < more && i < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    return cp;
}

bool mayBeLatinLetter(uint32_t cp) {
    // Setting bit 0x20 folds upper case onto lower: 'A' (0x41) becomes 'a' (0x61), while '['
    // becomes '{', just past 'z'.
    if (cp < 0x80) return (cp | 0x20) >= 'a' && (cp | 0x20) <= 'z';
    const bool wide = (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3000 && cp <= 0x9FFF) ||
                      (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF);
    return !wide;
}

} // namespace

bool mayHoldLatinWord(const std::string& text) {
    // "x10" has no two letters in a row and gives false; "Lv 3" gives true at the 'v'.
    bool last = false;
    for (size_t i = 0; i < text.size();) {
        const bool letter = mayBeLatinLetter(nextCodePoint(text, i));
        if (letter && last) return true;
        last = letter;
    }
    return false;
}

} // namespace eng
