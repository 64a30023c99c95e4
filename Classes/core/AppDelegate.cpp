#include "Classes/core/AppDelegate.h"

#include "jni/VUMPJniFunHelper.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// The first scene until the title scene exists: one button-sized node that answers a tap
// with the button sound.
class StartLayer : public eng::Layer {
public:
    static StartLayer* create() {
        auto* layer = new StartLayer();
        if (layer->init()) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    bool init() override {
        if (!eng::Layer::init()) return false;
        setName("start");
        m_button = eng::Node::create();
        m_button->setName("button");
        m_button->setContentSize(eng::Size(200, 80));
        m_button->setAnchorPoint(eng::Point(0.5f, 0.5f));
        m_button->setPosition(eng::Point(240, 400));
        addChild(m_button);
        setTouchMode(1);
        setTouchEnabled(true);
        return true;
    }
    void registerWithTouchDispatcher() override {
        eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    }
    bool ccTouchBegan(eng::Touch* touch, eng::Event*) override {
        return m_button->boundingBox().containsPoint(touch->getLocation());
    }
    void ccTouchEnded(eng::Touch* touch, eng::Event*) override {
        if (m_button->boundingBox().containsPoint(touch->getLocation()))
            eng::SimpleAudioEngine::getInstance()->playEffect("sound/button.ogg");
    }
    const char* getClassName() const override { return "StartLayer"; }

private:
    eng::Node* m_button = nullptr;
};

class StartScene : public eng::Scene {
public:
    static StartScene* create() {
        auto* scene = new StartScene();
        if (scene->init()) {
            scene->autorelease();
            scene->addChild(StartLayer::create());
            return scene;
        }
        delete scene;
        return nullptr;
    }
    const char* getClassName() const override { return "StartScene"; }
};

} // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::getInstance());
    eng::GLView::getInstance()->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // Ask the app what it is, so the bridge is exercised from the first frame.
    VUMPJniFunHelper::CallReturnBool("isAlpha");
    std::string server;
    VUMPJniFunHelper::CallReturnString("getGameServerUrl", server);
    director->runWithScene(StartScene::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    eng::SimpleAudioEngine::getInstance()->pauseAllEffects();
    eng::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    eng::SimpleAudioEngine::getInstance()->resumeAllEffects();
}

eng::Layer* g_CurrentMainLayer = nullptr;

eng::Layer* getCurrentMainLayer() { return g_CurrentMainLayer; }

void setCurrentMainLayer(eng::Layer* layer) { g_CurrentMainLayer = layer; }
