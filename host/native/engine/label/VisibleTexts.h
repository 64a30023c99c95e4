#pragma once
// The texts a player reads: the labels of a running tree that are shown with every ancestor, not
// fully transparent and not empty. The host asks ten times a second
// (HostNatives.visibleTexts) so a session in another language than English can count the
// English texts it shows.
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Node;

// The labels under `root` (itself included) that are running, shown with every ancestor up to
// `root`, not fully transparent and hold a text; each as (the path of names from `root`, a
// nameless node by its class, the label's text). Depth first, a node before its children; a
// hidden node's subtree is not visited.
std::vector<std::pair<std::string, std::string>> visibleTexts(const Node* root);

// One line per label: the path, a tab, the text with '\\', tab and line end written "\\\\", "\\t"
// and "\\n", so the text's own line ends keep the lines apart. With `keep`, only the labels whose
// text it keeps (their paths are built for those alone).
std::string visibleTextLines(const Node* root, bool (*keep)(const std::string& text) = nullptr);

// Whether a UTF-8 text may hold a word of Latin letters: two code points in a row each of which
// may be a Latin letter (an ASCII letter, or any character outside the Hangul, kana, Han and CJK
// punctuation blocks). A wider net than the host's own judgement, which it only spares the texts
// that cannot hold a word: scores, times, Korean, Japanese and Chinese.
bool mayHoldLatinWord(const std::string& text);

} // namespace eng
