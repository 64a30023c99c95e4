// Fuzzes the math game's question pool: any bytes as "gamedata/mathzunk_pattern.json", then a
// round's worth of draws over every combo count, the expression texts and key sets of one, two
// and three keys with the answer-position memory. The table is downloaded data; no input may
// crash, divide by zero or overflow.
#include "Classes/Math/MTQuesionGenerator.h"
#include "Classes/Math/MTQuestion.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        eng::setLogToStderr(false);
        return true;
    }();
    (void)once;
    questionGenerator_.destroy();
    questionGenerator_.loadFromData(reinterpret_cast<const char*>(data), size);
    questionGenerator_.load();
    volatile size_t sink = 0;
    std::vector<std::string> keys;
    for (int count = -2; count < 60; ++count) {
        MTQuestion* q = questionGenerator_.get(count);
        if (!q) continue;
        sink = sink + q->getExpress().size() + static_cast<size_t>(q->getAnswer() & 1);
        q->getKeys(keys, static_cast<unsigned>(1 + (count & 3) % 3));
        sink = sink + keys.size();
    }
    sink = sink + static_cast<size_t>(questionGenerator_.getLevel(1 << 30)) +
           static_cast<size_t>(questionGenerator_.getKeypluslevel());
    return 0;
}
