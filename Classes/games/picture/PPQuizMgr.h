#pragma once
// The picture catalogue of the picture quiz and the quiz drawn from it: each quiz puts three
// pictures of one shape class, or of one colour class, on the three keys and marks the keys
// whose pictures will run. Which classes may be asked depends on the fever index (0 without
// fever, 1 to 3 with fever, super and hyper fever).
//
// Loading keeps only what a quiz can show: a picture needs a route it can run (its list keeps
// those routes alone), a class needs at least three pictures, a group names only such classes
// and a fever index from 0 to 3. A table left with nothing to ask at an index draws no quiz.
#include <json/value.h>

#include <map>
#include <string>
#include <vector>

class PPRouteMgr;

struct sPPPicture {
    int index = 0;
    std::string frameName;
    int shape = 0;
    int colour = 0;
    std::vector<int> routes;
    bool spin = false;

    // The route list in a uniformly random order, in place.
    void shuffleRoute();
};

struct sPPGroup {
    std::vector<int> shapes;
    std::vector<int> colours;
};

struct sPPKeyData {
    const sPPPicture* picture = nullptr;   // into the quiz table
    bool answer = false;                   // this key's picture runs
    bool pressed = false;                  // pressed in this quiz
    void clear() { picture = nullptr, answer = false, pressed = false; }
};

struct sPPQuiz {
    sPPKeyData keys[3];   // left to right
    void clear() {
        for (sPPKeyData& key : keys) key.clear();
    }
};

class PPQuizMgr {
public:
    static constexpr int kFeverIndexes = 4;
    static constexpr int kKeys = 3;

    // Refills the table from the data file's "picture" and "group" lists; with the route table,
    // what a quiz cannot show is left out (see above). A repeated picture index keeps its first
    // record and stands again in its class lists.
    void loadScript(const Json::Value& root, const PPRouteMgr* routes = nullptr);
    // Fills the quiz for the fever index with `running` answers (1 or 2; more counts as 3): by
    // shape or by colour on one draw, then three pictures of the asked class. False (the quiz
    // cleared) when the index has nothing to ask.
    bool getQuiz(int feverIndex, sPPQuiz& quiz, int running);
    sPPPicture* getPicture(int index);
    // Whether a quiz can be drawn at the fever index.
    bool canAsk(int feverIndex) const;

    const sPPGroup& group(int feverIndex) const { return m_groups[feverIndex]; }
    const std::map<int, std::vector<int>>& shapeIndex() const { return m_shapeIndex; }
    const std::map<int, std::vector<int>>& colourIndex() const { return m_colourIndex; }
    size_t pictureCount() const { return m_pictures.size(); }

private:
    void keepAskable(const PPRouteMgr* routes);

    std::map<int, sPPPicture> m_pictures;
    sPPGroup m_groups[kFeverIndexes];
    std::map<int, std::vector<int>> m_shapeIndex;
    std::map<int, std::vector<int>> m_colourIndex;
};
