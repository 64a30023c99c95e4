#pragma once
// Node loaders: one per node kind of the scene-file format. A loader creates its node
// (createNode) and sets the node's properties from the file's description
// (applyProperties); both are virtual so a game class can take over either. Loaders of
// derived kinds call their base's applyProperties, so every kind gets the common
// properties (size, position, anchor, scale, rotation, visible, opacity, colour, tag).
//
// Game classes: a custom class in a file ("class": "cPopupOk") is created by the loader
// registered under that name; CustomNodeLoader<T, BaseLoader> makes that a one-liner with
// T::create() and the base kind's properties:
//     library->registerNodeLoader("cPopupOk", eng::CustomLayerLoader<cPopupOk>::loader());
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <json/json.h>

#include <cstdint>
#include <string>

#include "engine/base/JsonRead.h"

namespace eng {

class CCBReader;
class Node;
struct CCBKeyIndex;

// Typed access to one node description; wrong types are logged (with the file and node
// name) and read as absent.
class CCBProps {
public:
    CCBProps(const Json::Value& desc, CCBReader* reader);
    bool has(const char* key) const { return find(key) != nullptr; }
    // The key's value, or null when the description has no such key.
    const Json::Value* find(const char* key) const;
    const Json::Value& raw(const char* key) const {
        const Json::Value* v = find(key);
        return v ? *v : Json::Value::nullSingleton();
    }
    bool getFloat(const char* key, float& out) const;
    bool getInt(const char* key, int& out) const;
    bool getBool(const char* key, bool& out) const;
    bool getString(const char* key, std::string& out) const;
    bool getPoint(const char* key, Point& out) const;    // [x, y]
    bool getSize(const char* key, Size& out) const;      // [w, h]
    bool getColor(const char* key, Color3B& out) const;  // [r, g, b], 0..255
    // A number n as (n, n) or a pair [a, b] (scale).
    bool getPair(const char* key, float& a, float& b) const;
    // Logs a wrong value of the key.
    void warn(const char* key, const char* expected) const;
    const Json::Value& desc() const { return m_desc; }
    CCBReader* reader() const { return m_reader; }

private:
    // The key's value as [a, b]: 1 when it is one (a and b set), 0 when the key is absent, -1 when
    // it holds something else.
    int findPair(const char* key, float& a, float& b) const;
    const Json::Value& m_desc;
    CCBReader* m_reader;
    // The description's keys as the reader indexed them for the node it builds; else one bit for
    // each of the description's keys (by length and end letters): a loader asks for every property
    // its kind has, most of them absent, and a clear bit answers without a search.
    const CCBKeyIndex* m_index = nullptr;
    uint64_t m_keys = 0;
};

class NodeLoader : public Ref {
public:
    // Autoreleased.
    static NodeLoader* loader();
    // The node for a description: the default forwards to createNode(parent, reader).
    virtual Node* createNode(Node* parent, const Json::Value& desc, CCBReader* reader);
    // The node of this loader's kind (autoreleased). Custom loaders override this one.
    virtual Node* createNode(Node* parent, CCBReader* reader);
    // Sets the node's properties from its description. parentSize is the size that percent
    // sizes and positions refer to.
    virtual void applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader);
    // Adds a loaded child (scroll views put it into their container).
    virtual void addLoadedChild(Node* node, Node* child, int zOrder);

protected:
    NodeLoader() = default;
    // "size" for this kind (a 9-slice sprite takes it as its preferred size).
    virtual void applySize(Node* node, const Size& size);
};

class LayerLoader : public NodeLoader {
public:
    static LayerLoader* loader();
    using NodeLoader::createNode;
    Node* createNode(Node* parent, CCBReader* reader) override;
    void applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) override;
protected:
    LayerLoader() = default;
};

class LayerColorLoader : public LayerLoader {
public:
    static LayerColorLoader* loader();
    using NodeLoader::createNode;
    Node* createNode(Node* parent, CCBReader* reader) override;
protected:
    LayerColorLoader() = default;
};

// The loader of a game class: T::create() and the properties of BaseLoader's kind.
template <class T, class BaseLoader = NodeLoader>
class CustomNodeLoader : public BaseLoader {
public:
    static CustomNodeLoader* loader() {
        auto* l = new CustomNodeLoader();
        l->autorelease();
        return l;
    }
    using BaseLoader::createNode;
    Node* createNode(Node* parent, CCBReader* reader) override {
        (void)parent; (void)reader;
        return T::create();
    }
};

template <class T> using CustomLayerLoader = CustomNodeLoader<T, LayerLoader>;

} // namespace eng
