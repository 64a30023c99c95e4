/*
 * Flies a missile, blows it up and hides it again, driven by its animation timelines. InitData
 * loads the two scenes and must run before onEnter, which can only set the delegate on a manager
 * already there. Appear starts the flight, Explore swaps it for the blast, and the end of either
 * timeline reaches completedAnimationSequenceNamed, which marks the missile finished.
 */
#include "Classes/games/tower/cTWRocket.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"

#include <cmath>
#include <cstdio>

cTWRocket* cTWRocket::create() {
    auto* rocket = new cTWRocket();
    if (!rocket->init()) {
        delete rocket;
        return nullptr;
    }
    rocket->autorelease();
    return rocket;
}

cTWRocket::~cTWRocket() {
    m_missileNode.ReleaseManager();
    m_bonusNode.ReleaseManager();
}

void cTWRocket::onEnter() {
    eng::Layer::onEnter();
    if (m_missileNode.animationManager) m_missileNode.animationManager->setDelegate(this);
}

void cTWRocket::onExit() {
    eng::Layer::onExit();
    // A manager retains its delegate, so this is cleared before the manager is let go; otherwise
    // missile and manager could keep each other alive.
    if (m_missileNode.animationManager) m_missileNode.animationManager->setDelegate(nullptr);
    m_missileNode.ReleaseManager();
    m_bonusNode.ReleaseManager();
}

void cTWRocket::InitData(int) {
    m_missileNode.node = g_CCBIDataManager.loadbyCache("game_ccb/tower_missile.ccbi", this, &m_missileNode.animationManager);
    if (m_missileNode.node) addChild(m_missileNode.node);
    m_bonusNode.node = g_CCBIDataManager.loadbyCache("game_ccb/tower_missile_bonus.ccbi", this, &m_bonusNode.animationManager);
    if (m_bonusNode.node) {
        addChild(m_bonusNode.node);
        m_bonusNode.SetVisible(false);
        m_pointLabel = dynamic_cast<eng::LabelBMFont*>(m_bonusNode.node->findDescendantByTag(1000));
    }
    setVisible(false);
    m_state = kCreated;
}

void cTWRocket::Appear(float lowY, float highY, bool leftSide) {
    setVisible(true);
    m_state = kFlying;
    const float w = eng::Director::getInstance()->getWinSize().width;
    const float y = lowY + (highY - lowY) / 2;
    if (leftSide) {
        m_direction.x = -w;
        setPosition(eng::Point(w / 4, y));
        m_missileNode.SetAni("idle", false);
    } else {
        m_direction.x = w;
        setPosition(eng::Point(3 * w / 4, y));
        m_missileNode.SetAni("idle_right", false);
    }
    m_direction.y = highY - lowY;
    const float length = std::sqrt(m_direction.x * m_direction.x + m_direction.y * m_direction.y);
    // For a width of 480 and a height difference of 360 the length is 600, giving (-0.8, 0.6) on
    // the left side.
    if (length > 0) m_direction = eng::Point(m_direction.x / length, m_direction.y / length);
    m_bonusNode.SetVisible(false);
}

// The name is ignored, so a flight that met no block and a blast end alike.
void cTWRocket::completedAnimationSequenceNamed(const char*) {
    m_state = kFinished;
    setVisible(false);
}

void cTWRocket::Explore(int points) {
    m_state = kExploding;
    m_missileNode.SetAni("bomb", false);
    ShowPoint(points);
}

void cTWRocket::ShowPoint(int points) {
    if (m_pointLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", points);
        m_pointLabel->setString(text);
    }
    m_bonusNode.SetVisible(true);
    m_bonusNode.SetAni("Default Timeline", false);
}

// Triples the climb, then turns an angle counted from the x axis into one counted clockwise from
// straight up: (0.8, 0.6) gives 90 - 66 = 24 degrees, (-0.8, 0.6) about -24.
float cTWRocket::getReflectAngleDegree() const {
    const float a = std::atan2(3 * m_direction.y, m_direction.x) * 57.29578f;
    return 90 - a;
}

// Appear places the layer; adding the node's own position lets the box follow that node. The box
// reaches 117 points below and 7 above.
eng::Rect cTWRocket::GetBox() const {
    const eng::Point node = m_missileNode.node ? m_missileNode.node->getPosition() : eng::Point();
    return eng::Rect(getPositionX() - 30 + node.x, getPositionY() - 117 + node.y, 60, 124);
}
