/*
 * Reads the picture catalogue and draws quizzes from it. loadScript fills the picture map and,
 * beside it, two indexes from shape and colour class to picture indexes; keepAskable then trims
 * the groups against those indexes. getQuiz picks a class from the fever index's group, looks up
 * its pictures and hands out pointers into the map. A route table passed in must already be
 * loaded, since pictures are dropped by what it knows.
 */
#include "Classes/games/picture/PPQuizMgr.h"

#include "Classes/core/VUMPUtil.h"
#include "Classes/games/picture/PPRouteMgr.h"

#include "engine/base/JsonRead.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>

namespace jr = eng::jsonread;

namespace {
std::vector<int> intList(const Json::Value& entry, const char* key) {
    std::vector<int> out;
    if (const Json::Value* list = jr::array(entry, key))
        for (Json::ArrayIndex i = 0; i < list->size(); ++i) out.push_back(jr::intOf(jr::at(*list, i)));
    return out;
}

// The classes of a list that are in the index with at least three pictures.
void keepKnown(std::vector<int>& classes, const std::map<int, std::vector<int>>& index) {
    // remove_if moves the kept classes to the front and erase cuts off the rest. A class with two
    // pictures goes, as it could not fill three keys.
    classes.erase(std::remove_if(classes.begin(), classes.end(),
                                 [&](int c) {
                                     auto it = index.find(c);
                                     return it == index.end() || it->second.size() < PPQuizMgr::kKeys;
                                 }),
                  classes.end());
}
} // namespace

void sPPPicture::shuffleRoute() { eng::randomShuffle(routes); }

void PPQuizMgr::loadScript(const Json::Value& root, const PPRouteMgr* routes) {
    // This ends the life of all pictures, so a quiz drawn earlier must not be used after a reload.
    m_pictures.clear();
    m_shapeIndex.clear();
    m_colourIndex.clear();
    for (sPPGroup& g : m_groups) g = sPPGroup();

    if (const Json::Value* list = jr::array(root, "picture")) {
        for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
            const Json::Value& entry = jr::at(*list, i);
            sPPPicture picture;
            picture.index = jr::I(entry, "picidx");
            picture.frameName = jr::S(entry, "filename");
            picture.shape = jr::I(entry, "shape");
            picture.colour = jr::I(entry, "color");
            picture.routes = intList(entry, "pattern");
            picture.spin = jr::B(entry, "rotate");
            if (routes) {
                std::vector<int>& r = picture.routes;
                // If route 9 is unknown, a list of 1, 2, 9 becomes 1, 2; a picture whose list ends
                // up empty enters neither the map nor the indexes.
                r.erase(std::remove_if(r.begin(), r.end(), [&](int x) { return !routes->isRunnable(x); }), r.end());
                if (r.empty()) {
                    eng::log("PPQuizMgr: picture %d has no route it can run; left out", picture.index);
                    continue;
                }
            }
            // Copied out first because the picture is moved into the map on the next line.
            const int index = picture.index, shape = picture.shape, colour = picture.colour;
            m_pictures.emplace(index, std::move(picture));
            m_shapeIndex[shape].push_back(index);
            m_colourIndex[colour].push_back(index);
        }
    }
    if (const Json::Value* list = jr::array(root, "group")) {
        for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
            const Json::Value& entry = jr::at(*list, i);
            // The fallback of -1 makes a group without a fever value fail the range check instead
            // of joining index 0.
            const int fever = jr::I(entry, "fever", -1);
            if (fever < 0 || fever >= kFeverIndexes) {
                eng::log("PPQuizMgr: a group for fever %d; left out", fever);
                continue;
            }
            // Classes are appended, so several groups for the same fever index add up.
            for (int c : intList(entry, "shape")) m_groups[fever].shapes.push_back(c);
            for (int c : intList(entry, "color")) m_groups[fever].colours.push_back(c);
        }
    }
    // Must come last: it needs the complete class indexes to count each class's pictures.
    keepAskable(routes);
}

void PPQuizMgr::keepAskable(const PPRouteMgr* routes) {
    // Without a route table the groups stay as read, which is why getQuiz checks the class once
    // more.
    if (!routes) return;
    for (int f = 0; f < kFeverIndexes; ++f) {
        const size_t before = m_groups[f].shapes.size() + m_groups[f].colours.size();
        keepKnown(m_groups[f].shapes, m_shapeIndex);
        keepKnown(m_groups[f].colours, m_colourIndex);
        const size_t after = m_groups[f].shapes.size() + m_groups[f].colours.size();
        if (after != before)
            eng::log("PPQuizMgr: %zu classes of fever %d are unknown or have fewer than three pictures; left out",
                     before - after, f);
        if (after == 0) eng::log("PPQuizMgr: nothing to ask at fever %d", f);
    }
}

bool PPQuizMgr::canAsk(int feverIndex) const {
    if (feverIndex < 0 || feverIndex >= kFeverIndexes) return false;
    return !m_groups[feverIndex].shapes.empty() || !m_groups[feverIndex].colours.empty();
}

bool PPQuizMgr::getQuiz(int feverIndex, sPPQuiz& quiz, int running) {
    // Cleared before any check, so a false return never leaves the previous quiz's pictures or
    // answers behind.
    quiz.clear();
    if (!canAsk(feverIndex)) return false;
    sPPGroup& g = m_groups[feverIndex];
    bool byColour = RandomIntRange(0, 1) == 1;
    // Only askable kinds are drawn: a group with one kind asks by it whatever the draw said.
    if (byColour && g.colours.empty()) byColour = false;
    // canAsk has shown that at least one kind is there, so the two corrections cannot both apply
    // and the chosen list is not empty.
    if (!byColour && g.shapes.empty()) byColour = true;
    std::vector<int>& classes = byColour ? g.colours : g.shapes;
    // Shuffling in place and taking the front is the random draw; the order of the stored list
    // carries no meaning, so it need not be restored.
    eng::randomShuffle(classes);
    std::map<int, std::vector<int>>& index = byColour ? m_colourIndex : m_shapeIndex;
    auto it = index.find(classes.front());
    if (it == index.end() || it->second.size() < kKeys) return false;   // only an unchecked table
    std::vector<int>& pictures = it->second;
    eng::randomShuffle(pictures);
    std::vector<int> slots = {0, 1, 2};
    eng::randomShuffle(slots);
    // The pointers stay valid because map entries do not move; the first three of the shuffled
    // list go on the keys from left to right.
    for (int k = 0; k < kKeys; ++k) quiz.keys[k].picture = getPicture(pictures[k]);
    const int n = std::min(std::max(running, 0), kKeys);
    // The shuffled slots decide which keys are answers: with slots 2, 0, 1 and two running, the
    // right and left keys are marked. A negative count marks none.
    for (int i = 0; i < n; ++i) quiz.keys[slots[i]].answer = true;
    return true;
}

sPPPicture* PPQuizMgr::getPicture(int index) {
    auto it = m_pictures.find(index);
    return it == m_pictures.end() ? nullptr : &it->second;
}
