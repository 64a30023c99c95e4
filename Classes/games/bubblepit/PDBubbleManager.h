#pragma once
// The pit's playing field: every bubble on screen (in order of placement: the field order) and
// every shellfish in flight. It owns the groups of joined bubbles and the queues that carry work
// out of the physics step (touching pairs, bubbles to pop), spawns bubbles from a timed queue,
// turns a tap into a pop, a miss or an item, brings a rainbow bubble when nothing can be popped,
// shows the hint and answers the round's end-of-time questions about the last items.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <vector>

class PDBubble;
class PDBubbleGroup;
class PDPool;
class PDShellFish;

namespace eng {
class Touch;
}

struct sPDBubbleConnect {
    PDBubble* bubbleA;
    PDBubble* bubbleB;
};

struct sPDBubbleData {
    float delay = 0;
    int type = 0;
    eng::Point pos;
    float gravityScale = 1.0f;
};

class PDBubbleManager : public eng::Layer {
public:
    static constexpr size_t kFull = 60;
    static constexpr size_t kRefillBelow = 30;
    static constexpr float kGroupCheckTime = 4.0f;
    static constexpr float kOverlapSlack = 4;
    static constexpr float kRowY = 620;
    static constexpr float kRefillY = 680;
    static constexpr float kRefillDelay = 0.5f;
    static constexpr float kCell = 30;   // half the 60 px between neighbours
    static constexpr float kRainbowDelay = 1.0f;
    static constexpr float kShellFishDelay = 1.8f;

    static PDBubbleManager* create();
    ~PDBubbleManager() override;
    void onEnter() override;
    void onExit() override;

    // --- the frame (right after the world step) ---
    void frameMove(float dt);
    void updateExplode();
    void updateBubble(float dt);
    void updateShellFish(float dt);
    void updateGroupCheck(float dt);

    // --- taps and items ---
    bool touchBegan(eng::Touch* touch);
    bool touchAt(const eng::Point& point);   // the tap in the field's parent's space
    void onShellFish(PDBubble* bubble);
    void onRainbow(PDBubble* bubble);
    bool hint();
    void resetGroupCheck() { m_groupCheckTime = kGroupCheckTime; }

    // --- placing and removing ---
    PDBubble* add(const sPDBubbleData& data);
    void remove(PDBubble* bubble);
    void removeShell(PDShellFish* shell);
    void addExplode(PDBubble* bubble);
    // Hands every bubble and shellfish back to the pool and deletes the groups, joints and
    // queued pairs (leaving the scene, or the round going first).
    void releaseAll();
    void releaseActiveBubble();
    void releaseShellFish();
    void releaseGroup();
    // A refill whose second half was unscheduled (bought time clears every schedule) is dropped.
    void cancelFill();

    // --- queries ---
    bool isFull() const { return m_activeList.size() >= kFull; }
    bool isIn(const eng::Point& point) const;
    PDBubble* getBubble(int type) const;
    int getTypeCount(int type) const;
    int getPentSize() const;
    bool isLastBubble() const;
    bool updateLastBubble(float& delay);
    float getShellFishRemainTime() const;

    // --- spawning (PDBubbleManagerSpawn.cpp) ---
    void createBase(float baseY, float gravityScale, int rows, bool randomColours, bool withShellFish);
    void addRow(int level);
    void fill();
    void fill(float dt);
    void addCreateData(const sPDBubbleData& data) { m_createList.push_back(data); }
    void updateCreateBubble(float dt);
    void addItem(int type) { m_itemList.push_back(type); }

    // --- joining ---
    bool isConnect(PDBubble* a, PDBubble* b) const;
    void addConnect(const sPDBubbleConnect& pair) { m_connectList.push_back(pair); }
    void updateConnect();
    PDBubbleGroup* createGroup();
    void destroyGroup(PDBubbleGroup* group);
    void explodeGroup(PDBubbleGroup* group);

    const std::vector<PDBubble*>& getActiveList() const { return m_activeList; }
    const std::vector<PDBubbleGroup*>& getGroupList() const { return m_groupList; }
    const std::vector<PDShellFish*>& getShellFishList() const { return m_shellFishList; }
    const std::vector<sPDBubbleData>& getCreateList() const { return m_createList; }
    const std::vector<int>& getItemList() const { return m_itemList; }
    size_t getExplodeQueueSize() const { return m_explodeList.size(); }
    size_t getConnectQueueSize() const { return m_connectList.size(); }
    float getGroupCheckTime() const { return m_groupCheckTime; }
    bool isFillEnabled() const { return m_isFillEnabled; }
    bool isShellFishLeft() const { return m_isShellFishLeft; }
    int getOverlapCount() const { return m_overlapCount; }
    const char* getClassName() const override { return "PDBubbleManager"; }

private:
    PDPool* m_pool = nullptr;
    std::vector<PDBubble*> m_activeList;
    std::vector<PDBubble*> m_explodeList;
    std::vector<PDBubbleGroup*> m_groupList;   // owned
    std::vector<sPDBubbleConnect> m_connectList;
    std::vector<PDShellFish*> m_shellFishList;
    std::vector<sPDBubbleData> m_createList;
    bool m_isShellFishLeft = true;
    float m_groupCheckTime = kGroupCheckTime;
    std::vector<int> m_itemList;
    bool m_isFillEnabled = true;
    int m_overlapCount = 0;
};
