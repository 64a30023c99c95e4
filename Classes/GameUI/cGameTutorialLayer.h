#pragma once
// The game's how-to-play pages, shown at the round start (the first plays of a game) and from
// the pause menu: one to four pages of an animated scene file chosen by the game type. A touch
// pages on; the last page closes. Games 1 to 5 share one file whose root children tagged
// 1000 + type hold their page.
//
// A modal popup with parent pause: while it is up the round under it stands still (its clock,
// frame update and actions) and no other handler under the scene gets a touch. A touch is
// taken up a hundredth of a second after it began, so a quick second touch turns no page.
#include "Classes/popup/cPopupLayer.h"

#include <string>
#include <vector>

namespace eng {
class CCBAnimationManager;
class LabelTTF;
}

class cGameTutorialLayer : public cPopupLayer {
public:
    static constexpr int kSharedTagBase = 1000;
    static constexpr int kTouchPriority = 127;
    static constexpr float kTouchDelay = 0.01f;
    // How long after a page first shows the round start's parts are made behind it.
    static constexpr float kPrepareDelay = 0.1f;

    // A game's page file with its first-page animation and, by pages left, the later ones.
    struct sPages {
        const char* file;
        std::vector<const char*> animations;   // first page, then the page shown with n-1, n-2 ... left
        bool shared;                            // the shared file of games 1 to 5
    };
    static sPages pagesOf(int gameType);

    static cGameTutorialLayer* create();
    cGameTutorialLayer();
    bool init() override;
    // The tutorial popup for the HUD (unattached), or null; the page file of the main menu's
    // game type (a caption stands in when the file cannot be read).
    static cGameTutorialLayer* createCCbi(eng::Node* owner);
    ~cGameTutorialLayer() override;
    void onExit() override;

    // Counts the pages of the game and shows the first.
    void show(int gameType);
    // One page passed: the pages still left (the next one shown), 0 when none is.
    int setNextPage();
    int getPagesLeft() const { return m_pagesLeft; }
    int getPageCount() const { return static_cast<int>(m_pages.animations.size()); }
    eng::Node* getPageNode() const { return m_pageNode; }
    eng::CCBAnimationManager* getPageAnimation() const { return m_pageAnimation; }
    // Takes the popup off the scene through the popup base (what it froze goes back).
    void close();

    // Every touch is claimed; an armed one asks the HUD to page on after the delay.
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouch(float dt);
    // What the tap that closes the pages would otherwise build in its frame, made while the
    // player reads the page.
    void prepareRoundStart(float dt);
    bool isTouchArmed() const { return m_touchArmed; }

    const char* getClassName() const override { return "cGameTutorialLayer"; }

private:
    void createTutorialCCbi();
    void runPage(const char* animation);

    eng::Node* m_pageNode = nullptr;                       // a child
    eng::CCBAnimationManager* m_pageAnimation = nullptr;   // retained until the popup leaves
    eng::LabelTTF* m_text = nullptr;                       // the caption without a page file
    sPages m_pages{"gm_etc_ccb/tutorial.ccbi", {"tutorial_ani"}, true};
    int m_gameType = 0;
    int m_pagesLeft = 0;
    bool m_touchArmed = true;
};
