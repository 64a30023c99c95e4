#pragma once
// The pattern maker of the first match-3 version: it has no patterns, so making and loading it
// do nothing. The board layer holds one and loads it at set-up.
class cM3NoteMaker {
public:
    cM3NoteMaker();
    ~cM3NoteMaker();
    void load();
};
