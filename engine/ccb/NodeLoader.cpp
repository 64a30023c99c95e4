/*
 * Turns a JSON description into a configured node. A loader's createNode makes the node, then its
 * applyProperties wraps the description in a CCBProps and sets what it finds there. The CCBProps
 * getters return false both for an absent key and for a value of the wrong type, so in either case
 * the setter is skipped and the node keeps what its creation gave it. Layer loaders apply the
 * common properties first and then add their input settings.
 */
#include "engine/ccb/NodeLoader.h"

#include "engine/ccb/CCBKeyIndex.h"
#include "engine/ccb/CCBReader.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"
#include "engine/platform/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace eng {

// Null names print as empty text because %s needs a real string. The buffer bounds the message:
// snprintf cuts it after 511 characters.
void ccbAssertMessage(const char* file, const char* function, int line) {
    char text[512];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", file ? file : "", function ? function : "", line);
    MessageBox(text, "Assert error");
}

// --- CCBProps ----------------------------------------------------------------------------

CCBProps::CCBProps(const Json::Value& desc, CCBReader* reader) : m_desc(desc), m_reader(reader) {
    // m_desc is a reference, so the description must outlive this object. When the reader has an
    // index for it, the key bits are not needed and stay 0.
    if (reader) m_index = reader->keyIndexOf(desc);
    // A description that is not an object also leaves the bits at 0, and find() then answers null
    // for every key.
    if (m_index || !desc.isObject()) return;
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        const char* end = nullptr;
        const char* key = it.memberName(&end);
        if (key && end) m_keys |= ccbKeyBit(key, static_cast<size_t>(end - key));
    }
}

const Json::Value* CCBProps::find(const char* key) const {
    if (!key) return nullptr;
    const size_t length = std::char_traits<char>::length(key);
    if (m_index) return m_index->find(key, length);
    // Several keys can share one bit, so a clear bit proves the key absent while a set bit still
    // needs the search below. The object test comes first because JsonCpp's find does not accept
    // arrays or scalars.
    if (!m_desc.isObject() || !(m_keys & ccbKeyBit(key, length))) return nullptr;
    return m_desc.find(key, key + length);
}

void CCBProps::warn(const char* key, const char* expected) const {
    if (!m_reader) return;
    // The name and type are themselves unchecked input, so each is read only if it is a string.
    // Otherwise the message shows an empty name or the type "Node".
    std::string name = m_desc.isObject() && jr::field(m_desc, "name").isString() ? jr::textOf(jr::field(m_desc, "name")) : "";
    std::string type = m_desc.isObject() && jr::field(m_desc, "type").isString() ? jr::textOf(jr::field(m_desc, "type")) : "Node";
    m_reader->warn("%s \"%s\": \"%s\" must be %s; ignored", type.c_str(), name.c_str(), key, expected);
}

bool CCBProps::getFloat(const char* key, float& out) const {
    const Json::Value* found = find(key);
    if (!found) return false;
    const Json::Value& v = *found;
    // The extra isBool test keeps true and false from passing as 1 and 0, whatever isNumeric says
    // about them.
    if (!v.isNumeric() || v.isBool()) { warn(key, "a number"); return false; }
    out = jr::floatOf(v);
    return true;
}

bool CCBProps::getInt(const char* key, int& out) const {
    const Json::Value* found = find(key);
    if (!found) return false;
    const Json::Value& v = *found;
    // JsonCpp's isInt goes by value: 5.0 passes, while 5.5 and 3000000000 are logged and dropped.
    if (!v.isInt()) { warn(key, "an integer"); return false; }
    out = jr::intOf(v);
    return true;
}

bool CCBProps::getBool(const char* key, bool& out) const {
    const Json::Value* found = find(key);
    if (!found) return false;
    const Json::Value& v = *found;
    if (!v.isBool()) { warn(key, "true or false"); return false; }
    out = jr::boolOf(v);
    return true;
}

bool CCBProps::getString(const char* key, std::string& out) const {
    const Json::Value* found = find(key);
    if (!found) return false;
    const Json::Value& v = *found;
    if (!v.isString()) { warn(key, "a string"); return false; }
    out = jr::textOf(v);
    return true;
}

int CCBProps::findPair(const char* key, float& a, float& b) const {
    if (!key) return 0;
    if (m_index) {
        const CCBKeyIndex::Key* k = m_index->findKey(key, std::char_traits<char>::length(key));
        if (!k) return 0;
        // The index has already decided whether the value is a pair, so no JSON is read here. A
        // key that is present but holds something else gives -1, which callers log, unlike the 0
        // of an absent key.
        if (!k->isPair) return -1;
        a = k->a;
        b = k->b;
        return 1;
    }
    const Json::Value* v = find(key);
    if (!v) return 0;
    return ccbNumberPair(*v, a, b) ? 1 : -1;
}

bool CCBProps::getPoint(const char* key, Point& out) const {
    const int found = findPair(key, out.x, out.y);
    // An absent key (0) is normal and stays silent; only a value of the wrong shape is reported.
    if (found < 0) warn(key, "[x, y]");
    return found > 0;
}

bool CCBProps::getSize(const char* key, Size& out) const {
    const int found = findPair(key, out.width, out.height);
    if (found < 0) warn(key, "[width, height]");
    return found > 0;
}

bool CCBProps::getColor(const char* key, Color3B& out) const {
    const Json::Value* found = find(key);
    if (!found) return false;
    const Json::Value& v = *found;
    bool ok = v.isArray() && v.size() == 3;
    // The loop ends at the first bad entry because ok is part of its condition: [255, 0, 300]
    // fails at index 2. The range is checked before the casts below, where 256 would wrap to 0.
    for (Json::ArrayIndex i = 0; ok && i < 3; ++i) ok = jr::at(v, i).isInt() && jr::intOf(jr::at(v, i)) >= 0 && jr::intOf(jr::at(v, i)) <= 255;
    if (!ok) { warn(key, "[r, g, b] of 0..255"); return false; }
    out = Color3B(static_cast<unsigned char>(jr::intOf(jr::at(v, 0))), static_cast<unsigned char>(jr::intOf(jr::at(v, 1))),
                  static_cast<unsigned char>(jr::intOf(jr::at(v, 2))));
    return true;
}

bool CCBProps::getPair(const char* key, float& a, float& b) const {
    const Json::Value* found = find(key);
    if (!found) return false;
    const Json::Value& v = *found;
    // A plain number is handled before the pair lookup, which would reject it: 2 gives a = b = 2.
    if (v.isNumeric() && !v.isBool()) {
        a = b = jr::floatOf(v);
        return true;
    }
    if (findPair(key, a, b) <= 0) { warn(key, "a number or [x, y]"); return false; }
    return true;
}

// --- NodeLoader --------------------------------------------------------------------------

NodeLoader* NodeLoader::loader() {
    auto* l = new NodeLoader();
    l->autorelease();
    return l;
}

Node* NodeLoader::createNode(Node* parent, const Json::Value& desc, CCBReader* reader) {
    (void)desc;
    // Forwards to the virtual two-argument overload, so a loader that overrides only that one is
    // still used when the caller passes a description.
    return createNode(parent, reader);
}

Node* NodeLoader::createNode(Node* parent, CCBReader* reader) {
    (void)parent; (void)reader;
    return Node::create();
}

void NodeLoader::applySize(Node* node, const Size& size) { node->setContentSize(size); }

namespace {
// "absolute" (default) or "percent"; anything else is logged and read as absolute.
bool isPercent(const CCBProps& p, const char* key) {
    std::string kind;
    // Absent and non-string values both mean absolute; getString has already logged the latter.
    if (!p.getString(key, kind)) return false;
    if (kind == "percent") return true;
    if (kind != "absolute") p.warn(key, "\"absolute\" or \"percent\"");
    return false;
}
} // namespace

void NodeLoader::applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) {
    CCBProps p(desc, reader);
    Size size;
    if (p.getSize("size", size)) {
        // The unit key is read only once a valid size exists, so "sizeType" alone has no effect.
        // With a 960 x 640 parent, a percent size of [50, 25] becomes 480 x 160.
        if (isPercent(p, "sizeType"))
            size = Size(parentSize.width * size.width / 100, parentSize.height * size.height / 100);
        applySize(node, size);
    }
    Point pos;
    if (p.getPoint("position", pos)) {
        // Percent positions also refer to the parent, not to the size set above: x = 50 in a
        // parent 960 wide gives 480.
        if (isPercent(p, "positionType"))
            pos = Point(parentSize.width * pos.x / 100, parentSize.height * pos.y / 100);
        node->setPosition(pos);
    }
    Point anchor;
    if (p.getPoint("anchor", anchor)) node->setAnchorPoint(anchor);
    bool flag = false;
    if (p.getBool("ignoreAnchor", flag)) node->ignoreAnchorPointForPosition(flag);
    float a = 1, b = 1;
    if (p.getPair("scale", a, b)) { node->setScaleX(a); node->setScaleY(b); }
    float rotation = 0;
    if (p.getFloat("rotation", rotation)) node->setRotation(rotation);
    // a and b may still hold the scale here; they are used again only after getPair has filled
    // them.
    if (p.getPair("skew", a, b)) { node->setSkewX(a); node->setSkewY(b); }
    if (p.getBool("visible", flag)) node->setVisible(flag);
    int opacity = 255;
    if (p.getInt("opacity", opacity)) {
        if (opacity < 0 || opacity > 255) p.warn("opacity", "0..255");
        // Clamping comes before the narrowing cast: 300 becomes 255, where the cast alone would
        // give 44.
        node->setOpacity(static_cast<unsigned char>(std::clamp(opacity, 0, 255)));
    }
    Color3B color;
    if (p.getColor("color", color)) node->setColor(color);
    int tag = -1;
    if (p.getInt("tag", tag)) node->setTag(tag);
    if (p.getBool("cascadeOpacity", flag)) node->setCascadeOpacityEnabled(flag);
    if (p.getBool("cascadeColor", flag)) node->setCascadeColorEnabled(flag);
}

void NodeLoader::addLoadedChild(Node* node, Node* child, int zOrder) {
    // Passes the child's own tag on, so apply the child's properties before adding it if its
    // description sets a tag.
    node->addChild(child, zOrder, child->getTag());
}

// --- layers ------------------------------------------------------------------------------

LayerLoader* LayerLoader::loader() {
    auto* l = new LayerLoader();
    l->autorelease();
    return l;
}

Node* LayerLoader::createNode(Node* parent, CCBReader* reader) {
    (void)parent; (void)reader;
    return Layer::create();
}

void LayerLoader::applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) {
    NodeLoader::applyProperties(node, desc, parentSize, reader);
    // A custom loader can build on this one with a class that is not a Layer. Such a node keeps
    // the common properties set above and skips the rest.
    auto* layer = dynamic_cast<Layer*>(node);
    if (!layer) return;
    CCBProps p(desc, reader);
    bool flag = false;
    int priority = 0;
    // Priority and touch mode are set before touch is enabled below, so the layer already has both
    // when setTouchEnabled runs.
    if (p.getInt("touchPriority", priority)) layer->setTouchPriority(priority);
    std::string mode;
    if (p.getString("touchMode", mode)) {
        if (mode == "oneByOne") layer->setTouchMode(1);
        else if (mode == "allAtOnce") layer->setTouchMode(0);
        else p.warn("touchMode", "\"oneByOne\" or \"allAtOnce\"");
    }
    if (p.getBool("touchEnabled", flag)) layer->setTouchEnabled(flag);
    if (p.getBool("keypadEnabled", flag)) layer->setKeypadEnabled(flag);
}

LayerColorLoader* LayerColorLoader::loader() {
    auto* l = new LayerColorLoader();
    l->autorelease();
    return l;
}

// Only creation differs from LayerLoader; the inherited applyProperties handles the touch and
// keypad keys for this kind too.
Node* LayerColorLoader::createNode(Node* parent, CCBReader* reader) {
    (void)parent; (void)reader;
    return LayerColor::create();
}

} // namespace eng
