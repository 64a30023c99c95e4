#pragma once
// Makes the touch game's bubbles from the pattern file, keeps them in pools by type and counts
// the cats of each wave. It holds a reference on every bubble it made; an active bubble is also
// its child, an idle one is not.
#include "engine/node/Layer.h"

#include <map>
#include <vector>

class cmBubble;

class cmBubbleManager : public eng::Layer {
public:
    static constexpr int kCatsPerColour = 27;
    static constexpr int kStones = 4;

    struct PatternInfo {
        std::vector<eng::Point> path;
        int totalnum = 0;
        int pointCount = 0;
        int stone = 0;
        float gap = 0;
        float actiontime = 0;
        float startdelay = 0;
        float playtime = 0;
        int tension = 0;
        int stoneidx = 0;
    };

    static cmBubbleManager* create();
    ~cmBubbleManager() override;
    void onEnter() override;

    // Reads "gamedata/pattern.json"; a missing or unreadable file leaves no patterns.
    void Init();
    void makePool();
    // Makes one pooled bubble of the first kind short of its count; false once none is.
    bool fillPool();
    cmBubble* createBlock(int type);
    cmBubble* popBlockPool(int type);
    void pushBlockPool(cmBubble* bubble);
    void addblock(int patternIdx, float speedBonus, int stageNum, bool stonesAllowed);
    void ClearPatternNum() { m_patternCatCount = 0; }
    void SetStageNum(int stageNum) { m_stageCountMap[stageNum] = m_patternCatCount; }
    void DecreaseNum(int stageNum, int orderIdx);
    bool GetCurPatternEmpty(int stageNum) const;
    float GetCurPatternTime() const { return m_patternTime; }
    void Release() { releasePool(); }
    void releasePool();

    // Tests and tools.
    void setPatterns(std::map<int, PatternInfo> patterns) { m_patternMap = std::move(patterns); }
    const std::map<int, PatternInfo>& getPatterns() const { return m_patternMap; }
    size_t getPoolSize(int type) const { return (type >= 0 && type < 4) ? m_pools[type].size() : 0; }
    size_t getActiveCount() const { return m_activeList.size(); }
    int getPatternCatCount() const { return m_patternCatCount; }
    int getStageCount(int stageNum) const;
    int getCreatedCount() const { return m_created; }
    const char* getClassName() const override { return "cmBubbleManager"; }

private:
    float m_patternTime = 0;
    std::map<int, PatternInfo> m_patternMap;
    std::map<int, int> m_stageCountMap;
    int m_patternCatCount = 0;
    int m_nextColour = 0;
    std::vector<cmBubble*> m_pools[4];
    std::vector<cmBubble*> m_activeList;
    int m_created = 0;
    int m_filled[4] = {};       // bubbles made for the pool, by kind
    bool m_filling = false;
};
