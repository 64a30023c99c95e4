#pragma once
// Every object of the pit that comes and goes in play: bubbles (with the bodies they were made
// with), shellfish, pop effects and score pop-ups. Made ahead of play and handed out and taken
// back; a kind that runs out makes one more and keeps it. The pool holds one reference to each
// object it made until it goes; an object in use is in no list and is also held by its parent.
// Its users hand everything back before the pool is deleted: it destroys only what is idle.
#include <vector>

class PDBubble;
class PDEffect;
class PDScore;
class PDShellFish;

class PDPool {
public:
    // What the pool makes before play, in this order.
    static constexpr int kBubblesPerColour = 12;
    static constexpr int kEffectsPerColour = 10;
    static constexpr int kScores = 8;
    static constexpr int kPreloadCount = 6 * kBubblesPerColour + 3 + 6 * kEffectsPerColour + 2 * kScores;

    // With fillNow false the preload is left to fillStep(), a few items a frame.
    explicit PDPool(bool fillNow = true);
    ~PDPool() { destroy(); }
    PDPool(const PDPool&) = delete;
    PDPool& operator=(const PDPool&) = delete;

    void create();
    // Makes the next preload item; false once the preload is complete. An item of a kind that
    // a user already had made (a pop before the fill reached it) counts as made.
    bool fillStep();
    bool isFilled() const { return m_filled >= kPreloadCount; }

    void pushBubble(PDBubble* bubble);
    PDBubble* popBubble(int type);   // never null
    PDBubble* getBubble(int type);
    PDBubble* loadBubble(int type);
    int getMaxRemainBubble() const;
    void getRemainColorBubble(int counts[6]) const;

    void pushShell(PDShellFish* shell);
    PDShellFish* popShell();
    PDShellFish* getShell();
    PDShellFish* loadShell();

    void pushEffect(PDEffect* effect);
    PDEffect* popEffect(int type);
    PDEffect* getEffect(int type);
    PDEffect* loadEffect(int type);

    void pushScore(PDScore* score);
    PDScore* popScore();
    PDScore* getScore();
    PDScore* loadScore();

    void destroy();
    void destroyBubble();
    void destroyShell();
    void destroyEffect();
    void destroyScore();

    const std::vector<PDBubble*>& getBubbleList() const { return m_bubbleList; }
    const std::vector<PDShellFish*>& getShellList() const { return m_shellList; }
    const std::vector<PDEffect*>& getEffectList() const { return m_effectList; }
    const std::vector<PDScore*>& getScoreList() const { return m_scoreList; }
    int countBubbles(int type) const;
    int countEffects(int type) const;

private:
    std::vector<PDBubble*> m_bubbleList;
    std::vector<PDShellFish*> m_shellList;
    std::vector<PDEffect*> m_effectList;
    std::vector<PDScore*> m_scoreList;
    int m_filled = 0;
    int m_madeBubbles[8] = {0, 0, 0, 0, 0, 0, 0, 0};   // by type, over the pool's life
    int m_madeEffects[7] = {0, 0, 0, 0, 0, 0, 0};
    int m_madeShells = 0;
    int m_madeScores = 0;
};
