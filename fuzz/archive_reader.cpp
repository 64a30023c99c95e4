// Fuzzes the game-data archive reader: any bytes as a downloaded archive, then every indexed
// member read back. The scrambling word is 0, so the input is the plain zip image and the
// mutations land on zip structures rather than on scrambled noise.
#include "Classes/cGameDataFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        eng::setLogToStderr(false);
        cGameDataFile::sharedGameDataFile()->setScrambleWord(0);
        return true;
    }();
    (void)once;
    cGameDataFile* f = cGameDataFile::sharedGameDataFile();
    f->openZipFromMemory(data, size);
    eng::clearMessageBoxHistory();   // the missing care-table box, once per input
    for (const std::string& name : f->getMemberNames()) {
        unsigned long got = 0;
        unsigned char* member = f->getFileData(name.c_str(), "rb", &got);
        if (member) {
            // Touch every byte: a buffer of undefined bytes would show up under MSan-like checks
            // and a short buffer under ASan.
            volatile unsigned sum = 0;
            for (unsigned long i = 0; i < got; ++i) sum = sum + member[i];
            delete[] member;
        }
    }
    return 0;
}
