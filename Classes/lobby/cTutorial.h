#pragma once
// The lobby tutorial's state. Built with the other process-wide instances; the tutorial
// popups fill it in as they are added.
class cTutorial {
public:
    cTutorial() = default;
};

extern cTutorial g_Tutorial;
