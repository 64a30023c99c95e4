#pragma once
// The game's tutorial pages, shown at the round start (the first plays of a game) and from the
// pause menu. A touch pages on; the last page closes. So far every game has one page with its
// name; games with more pages set their count, and the pictures grow with the games.
#include "Classes/GameUI/cGamePageLayer.h"

namespace eng {
class LabelTTF;
}

class cGameTutorialLayer : public cGamePageLayer {
public:
    static cGameTutorialLayer* create();
    // The tutorial popup for the HUD (unattached), or null.
    static cGameTutorialLayer* createCCbi(eng::Node* owner);
    ~cGameTutorialLayer() override;

    // Fills the pages for the game and shows the first.
    void show(int gameType);
    void setPageCount(int count) { m_pageCount = count > 0 ? count : 1; }
    int getPageCount() const { return m_pageCount; }
    int getPage() const { return m_page; }
    // True when it turned to a further page.
    bool setNextPage();
    // Takes the popup off the scene.
    void close();

    const char* getClassName() const override { return "cGameTutorialLayer"; }

private:
    void showPage();

    eng::LabelTTF* m_text = nullptr;   // retained
    int m_gameType = 0;
    int m_pageCount = 1;
    int m_page = 0;
};
