#pragma once
// Loaders of the widget kinds. Each creates an empty node of its kind in createNode and sets
// its picture, text and settings in applyProperties, so a game class derived from a widget
// (CustomNodeLoader<cMySprite, SpriteLoader>) gets the same properties. A missing sprite
// frame or image is logged and leaves the node without a picture: the node, its bindings
// and its layout stay, so the screen still works.
#include "engine/ccb/NodeLoader.h"

namespace eng {

class NodeLoaderLibrary;

// Registers every widget loader under its type name.
void registerWidgetLoaders(NodeLoaderLibrary* library);

class SpriteLoader : public NodeLoader {
public:
    static SpriteLoader* loader();
    using NodeLoader::createNode;
    Node* createNode(Node* parent, CCBReader* reader) override;
    void applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) override;
protected:
    SpriteLoader() = default;
};

class Scale9SpriteLoader : public NodeLoader {
public:
    static Scale9SpriteLoader* loader();
    using NodeLoader::createNode;
    Node* createNode(Node* parent, CCBReader* reader) override;
    void applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) override;
protected:
    Scale9SpriteLoader() = default;
};

class LabelTTFLoader : public NodeLoader {
public:
    static LabelTTFLoader* loader();
    using NodeLoader::createNode;
    Node* createNode(Node* parent, CCBReader* reader) override;
    void applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) override;
protected:
    LabelTTFLoader() = default;
};

class LabelBMFontLoader : public NodeLoader {
public:
    static LabelBMFontLoader* loader();
    using NodeLoader::createNode;
    Node* createNode(Node* parent, CCBReader* reader) override;
    void applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) override;
protected:
    LabelBMFontLoader() = default;
};

class MenuLoader : public LayerLoader {
public:
    static MenuLoader* loader();
    using NodeLoader::createNode;
    Node* createNode(Node* parent, CCBReader* reader) override;
    void applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) override;
protected:
    MenuLoader() = default;
};

class MenuItemImageLoader : public NodeLoader {
public:
    static MenuItemImageLoader* loader();
    using NodeLoader::createNode;
    Node* createNode(Node* parent, CCBReader* reader) override;
    void applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) override;
protected:
    MenuItemImageLoader() = default;
};

class ControlButtonLoader : public LayerLoader {
public:
    static ControlButtonLoader* loader();
    using NodeLoader::createNode;
    Node* createNode(Node* parent, CCBReader* reader) override;
    void applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) override;
protected:
    ControlButtonLoader() = default;
    void applySize(Node* node, const Size& size) override;   // the preferred size
};

class ProgressTimerLoader : public NodeLoader {
public:
    static ProgressTimerLoader* loader();
    using NodeLoader::createNode;
    Node* createNode(Node* parent, CCBReader* reader) override;
    void applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) override;
protected:
    ProgressTimerLoader() = default;
};

class ScrollViewLoader : public LayerLoader {
public:
    static ScrollViewLoader* loader();
    using NodeLoader::createNode;
    Node* createNode(Node* parent, CCBReader* reader) override;
    void applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) override;
    // Children go into the container.
    void addLoadedChild(Node* node, Node* child, int zOrder) override;
protected:
    ScrollViewLoader() = default;
    void applySize(Node* node, const Size& size) override;   // the view size
};

class ParticleSystemQuadLoader : public NodeLoader {
public:
    static ParticleSystemQuadLoader* loader();
    // The system is made from its "file" at creation.
    Node* createNode(Node* parent, const Json::Value& desc, CCBReader* reader) override;
    using NodeLoader::createNode;
    void applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) override;
protected:
    ParticleSystemQuadLoader() = default;
};

} // namespace eng
