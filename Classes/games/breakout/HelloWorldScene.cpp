/*
 * Binds the shared breakout scene to the first game: its rules go in at construction, and two
 * factory overrides supply its layers.
 */
#include "games/breakout/HelloWorldScene.h"

#include "games/breakout/HelloWorld.h"
#include "games/breakout/HelloWorldUILayer.h"

HelloWorldScene* HelloWorldScene::create() { return breakoutCreate<HelloWorldScene>(); }

HelloWorldScene::HelloWorldScene() : KP2HelloWorldScene(kBreakoutRules3) {}

KP2HelloWorldUILayer* HelloWorldScene::makeUILayer() { return HelloWorldUILayer::create(); }

KP2HelloWorld* HelloWorldScene::makeGameLayer() { return HelloWorld::create(); }
