#include "Classes/GameUI/cSound.h"

std::vector<std::string>& cSound::effectFiles() {
    static std::vector<std::string> files;
    return files;
}

void cSound::initsounds() { effectFiles().reserve(50); }
