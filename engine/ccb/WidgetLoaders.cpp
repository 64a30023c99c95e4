/*
 * Turns the JSON description of a widget into settings on a node. registerWidgetLoaders fills the
 * library with one loader per widget kind; a loader's createNode makes the node, then
 * applyProperties reads the description through CCBProps and calls a setter for the keys it finds,
 * so an absent key mostly leaves the node's default. Settings common to all nodes come from the
 * NodeLoader or LayerLoader base, called before or after the widget's own part. Casts are checked,
 * so a node of another class still gets the base settings. The ccb functions at the end read and
 * change sprite frames by name.
 */
#include "engine/ccb/WidgetLoaders.h"

#include "engine/ccb/CCBNodeKinds.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"
#include "engine/base/JsonRead.h"
#include "engine/base/Number.h"

namespace jr = eng::jsonread;

namespace eng {

// The strings are the keys the loaders are found under, so they have to match the type names used
// in the layout data. Each loader arrives autoreleased: the library needs its own reference for
// the loader to outlive the next pool drain.
void registerWidgetLoaders(NodeLoaderLibrary* library) {
    library->registerNodeLoader("Sprite", SpriteLoader::loader());
    library->registerNodeLoader("Scale9Sprite", Scale9SpriteLoader::loader());
    library->registerNodeLoader("LabelTTF", LabelTTFLoader::loader());
    library->registerNodeLoader("LabelBMFont", LabelBMFontLoader::loader());
    library->registerNodeLoader("Menu", MenuLoader::loader());
    library->registerNodeLoader("MenuItemImage", MenuItemImageLoader::loader());
    library->registerNodeLoader("ControlButton", ControlButtonLoader::loader());
    library->registerNodeLoader("ProgressTimer", ProgressTimerLoader::loader());
    library->registerNodeLoader("ScrollView", ScrollViewLoader::loader());
    library->registerNodeLoader("ParticleSystemQuad", ParticleSystemQuadLoader::loader());
}

namespace {

// A frame of the cache, or nullptr with a log line naming the node.
SpriteFrame* frameNamed(const CCBProps& p, const std::string& name) {
    // The cache also gets the name of the file being loaded, or an empty string when there is no
    // reader. Callers test the result for nullptr and then leave the node's picture as it was.
    return SpriteFrameCache::getInstance()->spriteFrameByName(name, p.reader() ? p.reader()->getFileName() : std::string());
}

Texture2D* imageNamed(const CCBProps& p, const std::string& file) {
    Texture2D* tex = TextureCache::getInstance()->addImage(file);
    // The warning needs a reader to go through; without one the only sign of failure is the
    // nullptr returned.
    if (!tex && p.reader()) p.reader()->warn("image \"%s\" is missing or not an image", file.c_str());
    return tex;
}

// "frame" or "file" onto a sprite; false when neither is given or found.
bool applyPicture(Sprite* sprite, const CCBProps& p) {
    std::string name;
    // "frame" wins over "file" by being present, not by being found: with both keys given and the
    // frame missing from the cache, the result is false and the file is not tried.
    if (p.getString("frame", name)) {
        if (SpriteFrame* frame = frameNamed(p, name)) {
            sprite->setDisplayFrame(frame);
            return true;
        }
        return false;
    }
    if (p.getString("file", name)) {
        if (Texture2D* tex = imageNamed(p, name)) {
            sprite->setTexture(tex);
            // The rect is set apart from the texture and spans the whole image: a 64x32 texture
            // gives a 64x32 rect at the origin.
            sprite->setTextureRect(Rect(Point(), tex->getContentSize()));
            return true;
        }
    }
    return false;
}

// Writes out only when it returns true. Callers pass an uninitialised variable, so they may use it
// only behind that result. An absent key is silent, while an unknown word is reported and then
// treated like an absent one.
bool textAlignment(const CCBProps& p, const char* key, TextAlignment& out) {
    std::string s;
    if (!p.getString(key, s)) return false;
    if (s == "left") out = kTextAlignmentLeft;
    else if (s == "center") out = kTextAlignmentCenter;
    else if (s == "right") out = kTextAlignmentRight;
    else { p.warn(key, "\"left\", \"center\" or \"right\""); return false; }
    return true;
}

// Maps a key of the "states" object to its state constant. Matching is exact and case-sensitive,
// and out keeps its old value on false; the caller does the reporting.
bool controlState(const std::string& s, unsigned int& out) {
    if (s == "normal") out = kControlStateNormal;
    else if (s == "highlighted") out = kControlStateHighlighted;
    else if (s == "disabled") out = kControlStateDisabled;
    else if (s == "selected") out = kControlStateSelected;
    else return false;
    return true;
}

bool controlEvent(const std::string& s, unsigned int& out) {
    // The table is built once and searched in order. Each name stands for one event constant,
    // which the caller ORs into a mask, so a new event needs only a new row here.
    static const std::pair<const char*, unsigned int> kNames[] = {
        {"touchDown", kControlEventTouchDown},         {"touchDragInside", kControlEventTouchDragInside},
        {"touchDragOutside", kControlEventTouchDragOutside}, {"touchDragEnter", kControlEventTouchDragEnter},
        {"touchDragExit", kControlEventTouchDragExit}, {"touchUpInside", kControlEventTouchUpInside},
        {"touchUpOutside", kControlEventTouchUpOutside}, {"touchCancel", kControlEventTouchCancel},
        {"valueChanged", kControlEventValueChanged}};
    for (const auto& n : kNames)
        if (s == n.first) { out = n.second; return true; }
    return false;
}

} // namespace

// --- sprites -----------------------------------------------------------------------------

SpriteLoader* SpriteLoader::loader() {
    // The creation reference goes to the autorelease pool, so the caller must retain the loader to
    // keep it past the drain at the end of the frame. The other loader() functions follow the same
    // pattern.
    auto* l = new SpriteLoader();
    l->autorelease();
    return l;
}

Node* SpriteLoader::createNode(Node*, CCBReader*) { return Sprite::create(); }

void SpriteLoader::applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) {
    CCBProps p(desc, reader);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        applyPicture(sprite, p);
        bool flag = false;
        // The setter runs only when the key was read, so the shared flag variable can't carry the
        // value of flipX over into flipY.
        if (p.getBool("flipX", flag)) sprite->setFlipX(flag);
        if (p.getBool("flipY", flag)) sprite->setFlipY(flag);
    }
    // The base runs after the picture is set, so a size or other setting it takes from the
    // description is applied on top of what the picture gave.
    NodeLoader::applyProperties(node, desc, parentSize, reader);
}

Scale9SpriteLoader* Scale9SpriteLoader::loader() {
    auto* l = new Scale9SpriteLoader();
    l->autorelease();
    return l;
}

Node* Scale9SpriteLoader::createNode(Node*, CCBReader*) { return Scale9Sprite::create(); }

void Scale9SpriteLoader::applyProperties(Node* node, const Json::Value& desc, const Size& parentSize,
                                         CCBReader* reader) {
    CCBProps p(desc, reader);
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(node)) {
        std::string frame;
        if (p.getString("frame", frame)) {
            if (SpriteFrame* f = frameNamed(p, frame)) {
                // Read before setSpriteFrame, which may change it. With a preferred size of 0x0
                // and a 40x20 frame the node becomes 40x20; a size of 100x0 counts as already set,
                // since both sides must be zero for the frame's size to be taken.
                Size keep = s9->getPreferredSize();
                s9->setSpriteFrame(f);
                // A fresh 9-slice image takes its picture's size unless the file sizes it.
                if (keep.width == 0 && keep.height == 0) s9->setPreferredSize(f->getOriginalSize());
            }
        } else if (p.getString("file", frame)) {
            if (Texture2D* tex = imageNamed(p, frame)) s9->initWithTexture(tex, Rect(Point(), tex->getContentSize()), Rect());
        }
        // Insets go on after the picture, so they apply to the image the node ends up with. They
        // are all or nothing: the four setters run only once the whole array has passed the check.
        const Json::Value& insets = p.raw("insets");
        if (!insets.isNull()) {
            bool ok = insets.isArray() && insets.size() == 4;
            // The isBool test keeps true and false out even where isNumeric accepts them. The loop
            // stops at the first bad entry: [4, 4, true, 4] fails at index 2, and the node keeps
            // the insets it had.
            for (Json::ArrayIndex i = 0; ok && i < 4; ++i) ok = jr::at(insets, i).isNumeric() && !jr::at(insets, i).isBool();
            if (ok) {
                s9->setInsetLeft(jr::floatOf(jr::at(insets, 0)));
                s9->setInsetTop(jr::floatOf(jr::at(insets, 1)));
                s9->setInsetRight(jr::floatOf(jr::at(insets, 2)));
                s9->setInsetBottom(jr::floatOf(jr::at(insets, 3)));
            } else {
                p.warn("insets", "[left, top, right, bottom]");
            }
        }
    }
    NodeLoader::applyProperties(node, desc, parentSize, reader);
}

// --- labels ------------------------------------------------------------------------------

LabelTTFLoader* LabelTTFLoader::loader() {
    auto* l = new LabelTTFLoader();
    l->autorelease();
    return l;
}

Node* LabelTTFLoader::createNode(Node*, CCBReader*) { return LabelTTF::create(); }

void LabelTTFLoader::applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) {
    CCBProps p(desc, reader);
    if (auto* label = dynamic_cast<LabelTTF*>(node)) {
        std::string s;
        float size = 0;
        Size dim;
        TextAlignment align;
        // Font, size, box and alignment are set before the text because setString measures with
        // them. Moving the text up would measure it with the defaults.
        if (p.getString("font", s)) label->setFontName(s);
        if (p.getFloat("fontSize", size)) label->setFontSize(size);
        if (p.getSize("dimensions", dim)) label->setDimensions(dim);
        if (textAlignment(p, "alignment", align)) label->setHorizontalAlignment(align);
        if (p.getString("vAlignment", s)) {
            if (s == "top") label->setVerticalAlignment(kVerticalTextAlignmentTop);
            else if (s == "center") label->setVerticalAlignment(kVerticalTextAlignmentCenter);
            else if (s == "bottom") label->setVerticalAlignment(kVerticalTextAlignmentBottom);
            else p.warn("vAlignment", "\"top\", \"center\" or \"bottom\"");
        }
        if (p.getString("lineBreak", s)) {
            if (s == "wrap") label->setLineBreakMode(kLineBreakModeWordWrap);
            else if (s == "ellipsis") label->setLineBreakMode(kLineBreakModeEllipsis);
            else p.warn("lineBreak", "\"wrap\" or \"ellipsis\"");
        }
        std::string text;
        // The result is ignored on purpose of the call below: without a "text" key the string
        // stays empty and is still set, replacing a text that a derived label gave itself.
        p.getString("text", text);
        label->setString(text);   // measures with the settings above
    }
    NodeLoader::applyProperties(node, desc, parentSize, reader);
}

LabelBMFontLoader* LabelBMFontLoader::loader() {
    auto* l = new LabelBMFontLoader();
    l->autorelease();
    return l;
}

Node* LabelBMFontLoader::createNode(Node*, CCBReader*) { return LabelBMFont::create(); }

void LabelBMFontLoader::applyProperties(Node* node, const Json::Value& desc, const Size& parentSize,
                                        CCBReader* reader) {
    CCBProps p(desc, reader);
    if (auto* label = dynamic_cast<LabelBMFont*>(node)) {
        std::string s;
        float width = 0;
        TextAlignment align;
        // Same order as for the TTF label: font, width and alignment first, then the text, which
        // is set even when the key is absent.
        if (p.getString("font", s)) label->setFntFile(s);
        if (p.getFloat("width", width)) label->setWidth(width);
        if (textAlignment(p, "alignment", align)) label->setAlignment(align);
        std::string text;
        p.getString("text", text);
        label->setString(text);
    }
    NodeLoader::applyProperties(node, desc, parentSize, reader);
}

// --- menus -------------------------------------------------------------------------------

MenuLoader* MenuLoader::loader() {
    auto* l = new MenuLoader();
    l->autorelease();
    return l;
}

Node* MenuLoader::createNode(Node*, CCBReader*) { return Menu::create(); }

void MenuLoader::applyProperties(Node* node, const Json::Value& desc, const Size& parentSize, CCBReader* reader) {
    // A menu's items are placed in its parent's space: the menu sits at the parent's origin
    // unless the file moves it (a bare menu would centre itself on the window).
    node->setPosition(Point(0, 0));
    // Runs after the reset to the origin, so a position in the description replaces it. Swapping
    // the two would throw that position away.
    LayerLoader::applyProperties(node, desc, parentSize, reader);
    auto* menu = dynamic_cast<Menu*>(node);
    if (!menu) return;
    CCBProps p(desc, reader);
    bool flag = true;
    int priority = 0;
    if (p.getBool("enabled", flag)) menu->setEnabled(flag);
    if (p.getInt("handlerPriority", priority)) menu->setHandlerPriority(priority);
}

MenuItemImageLoader* MenuItemImageLoader::loader() {
    auto* l = new MenuItemImageLoader();
    l->autorelease();
    return l;
}

Node* MenuItemImageLoader::createNode(Node*, CCBReader*) { return MenuItemImage::create(); }

void MenuItemImageLoader::applyProperties(Node* node, const Json::Value& desc, const Size& parentSize,
                                          CCBReader* reader) {
    CCBProps p(desc, reader);
    auto* item = dynamic_cast<MenuItemImage*>(node);
    if (item) {
        // Frames ("normalFrame"...) or image files ("normalFile"...) per state.
        struct Slot { const char* frameKey; const char* fileKey; void (MenuItemSprite::*set)(Node*); };
        // One row per state: its two keys and the setter that takes the image. The loop treats the
        // three alike, so another state would be another row.
        const Slot slots[] = {{"normalFrame", "normalFile", &MenuItemSprite::setNormalImage},
                              {"selectedFrame", "selectedFile", &MenuItemSprite::setSelectedImage},
                              {"disabledFrame", "disabledFile", &MenuItemSprite::setDisabledImage}};
        for (const Slot& s : slots) {
            std::string name;
            Sprite* image = nullptr;
            // As in applyPicture, a frame key that is present but names an unknown frame does not
            // fall back to the file key. The image then stays nullptr and the setter for that
            // state is skipped.
            if (p.getString(s.frameKey, name)) {
                if (SpriteFrame* f = frameNamed(p, name)) image = Sprite::createWithSpriteFrame(f);
            } else if (p.getString(s.fileKey, name)) {
                if (Texture2D* tex = imageNamed(p, name)) image = Sprite::createWithTexture(tex);
            }
            if (image) (item->*s.set)(image);
        }
    }
    NodeLoader::applyProperties(node, desc, parentSize, reader);
    if (!item) return;
    bool flag = true;
    if (p.getBool("enabled", flag)) item->setEnabled(flag);
    Ref* target = nullptr;
    SEL_MenuHandler selector = nullptr;
    // Target and selector are attached only when the reader resolves both from the description;
    // otherwise the item keeps whatever target it had.
    if (reader && reader->resolveMenuItemSelector(desc, &target, &selector)) item->setTarget(target, selector);
}

// --- controls ----------------------------------------------------------------------------

ControlButtonLoader* ControlButtonLoader::loader() {
    auto* l = new ControlButtonLoader();
    l->autorelease();
    return l;
}

Node* ControlButtonLoader::createNode(Node*, CCBReader*) { return ControlButton::create(); }

// A button is sized through its preferred size rather than the base loader's way of sizing. A node
// that isn't a ControlButton falls back to the base.
void ControlButtonLoader::applySize(Node* node, const Size& size) {
    if (auto* button = dynamic_cast<ControlButton*>(node)) button->setPreferredSize(size);
    else NodeLoader::applySize(node, size);
}

void ControlButtonLoader::applyProperties(Node* node, const Json::Value& desc, const Size& parentSize,
                                          CCBReader* reader) {
    CCBProps p(desc, reader);
    auto* button = dynamic_cast<ControlButton*>(node);
    if (button) {
        std::string s;
        float size = 0;
        // These top-level keys set the normal state and come before "states", so an entry there
        // has the last word: "title": "Play" with a normal state titled "Go" leaves the button
        // showing "Go".
        if (p.getString("font", s)) button->setTitleTTFForState(s, kControlStateNormal);
        if (p.getFloat("fontSize", size)) button->setTitleTTFSizeForState(size, kControlStateNormal);
        if (p.getString("title", s)) button->setTitleForState(s, kControlStateNormal);
        const Json::Value& states = p.raw("states");
        if (!states.isNull() && !states.isObject()) p.warn("states", "an object of states");
        if (states.isObject()) {
            for (const std::string& stateName : jr::keys(states)) {
                unsigned int state = 0;
                const Json::Value& sd = jr::field(states, stateName);
                // A bad entry is reported and skipped on its own; the remaining states are still
                // applied.
                if (!controlState(stateName, state) || !sd.isObject()) {
                    reader->warn("control button state \"%s\" is unknown or not an object", stateName.c_str());
                    continue;
                }
                // A second property view over the state's own object, so "frame", "file" and
                // "title" below are looked up inside that state and not on the button.
                CCBProps sp(sd, reader);
                std::string name;
                Color3B color;
                if (sp.getString("frame", name)) {
                    if (SpriteFrame* f = frameNamed(sp, name)) button->setBackgroundSpriteFrameForState(f, state);
                } else if (sp.getString("file", name)) {
                    if (Scale9Sprite* bg = Scale9Sprite::create(name)) button->setBackgroundSpriteForState(bg, state);
                    else reader->warn("image \"%s\" is missing or not an image", name.c_str());
                }
                if (sp.getString("title", name)) button->setTitleForState(name, state);
                if (sp.getColor("titleColor", color)) button->setTitleColorForState(color, state);
            }
        }
        bool flag = false;
        Point point;
        float a = 0, b = 0;
        if (p.getBool("zoomOnTouchDown", flag)) button->setZoomOnTouchDown(flag);
        if (p.getBool("adjustBackgroundImage", flag)) button->setAdjustBackgroundImage(flag);
        if (p.getPoint("labelAnchor", point)) button->setLabelAnchorPoint(point);
        // The pair is read as floats while the margins are integers; clampInt does the conversion
        // for each.
        if (p.getPair("margins", a, b)) button->setMargins(number::clampInt(a), number::clampInt(b));
    }
    LayerLoader::applyProperties(node, desc, parentSize, reader);
    if (!button) return;
    bool flag = true;
    // Set after the state backgrounds, the titles and the base settings are in place, so nothing
    // earlier in this method can override them.
    if (p.getBool("enabled", flag)) button->setEnabled(flag);
    if (p.getBool("selected", flag)) button->setSelected(flag);

    // The default when "controlEvents" is absent or has an unusable type. A value of -1, for
    // example, is neither an unsigned integer nor an array: it is reported and touchUpInside
    // stays.
    unsigned int events = kControlEventTouchUpInside;
    const Json::Value& ev = p.raw("controlEvents");
    if (ev.isUInt()) {
        events = jr::uintOf(ev);
    } else if (ev.isArray()) {
        // A list replaces the default instead of adding to it. ["touchDown", "tap"] warns about
        // "tap" and leaves touchDown alone in the mask; an empty list, or one of unknown names
        // only, leaves 0.
        events = 0;
        for (const Json::Value& e : ev) {
            unsigned int bit = 0;
            if (e.isString() && controlEvent(jr::textOf(e), bit)) events |= bit;
            else p.warn("controlEvents", "names of control events");
        }
    } else if (!ev.isNull()) {
        p.warn("controlEvents", "an event mask or a list of event names");
    }
    Ref* target = nullptr;
    SEL_CCControlHandler selector = nullptr;
    // A mask of 0 means no action is registered, and the selector is not even looked up. This is
    // how a description can turn the action off.
    if (events && reader && reader->resolveControlSelector(desc, &target, &selector))
        button->addTargetWithActionForControlEvents(target, selector, events);
}

ProgressTimerLoader* ProgressTimerLoader::loader() {
    auto* l = new ProgressTimerLoader();
    l->autorelease();
    return l;
}

// The timer starts with an empty sprite so that applyProperties has one to put the picture on.
Node* ProgressTimerLoader::createNode(Node*, CCBReader*) { return ProgressTimer::create(Sprite::create()); }

void ProgressTimerLoader::applyProperties(Node* node, const Json::Value& desc, const Size& parentSize,
                                          CCBReader* reader) {
    CCBProps p(desc, reader);
    if (auto* timer = dynamic_cast<ProgressTimer*>(node)) {
        Sprite* sprite = timer->getSprite();
        // The same sprite is handed back after its picture changed, because the timer takes its
        // size from it at that point. When no picture was applied the call is skipped.
        if (sprite && applyPicture(sprite, p)) timer->setSprite(sprite);   // the size follows
        std::string s;
        if (p.getString("timerType", s)) {
            if (s == "bar") timer->setType(kProgressTimerTypeBar);
            else if (s == "radial") timer->setType(kProgressTimerTypeRadial);
            else p.warn("timerType", "\"bar\" or \"radial\"");
        }
        Point point;
        float percentage = 0;
        bool flag = false;
        if (p.getPoint("midpoint", point)) timer->setMidpoint(point);
        if (p.getPoint("barChangeRate", point)) timer->setBarChangeRate(point);
        if (p.getBool("reverse", flag)) timer->setReverseDirection(flag);
        // Comes last, once type, midpoint, change rate and direction are known.
        if (p.getFloat("percentage", percentage)) timer->setPercentage(percentage);
    }
    NodeLoader::applyProperties(node, desc, parentSize, reader);
}

// --- scroll views and particles ------------------------------------------------------------

ScrollViewLoader* ScrollViewLoader::loader() {
    auto* l = new ScrollViewLoader();
    l->autorelease();
    return l;
}

Node* ScrollViewLoader::createNode(Node*, CCBReader*) { return ScrollView::create(); }

// The size of a scroll view is its visible window; the scrollable area is set separately from
// "contentSize".
void ScrollViewLoader::applySize(Node* node, const Size& size) {
    if (auto* view = dynamic_cast<ScrollView*>(node)) view->setViewSize(size);
    else NodeLoader::applySize(node, size);
}

void ScrollViewLoader::applyProperties(Node* node, const Json::Value& desc, const Size& parentSize,
                                       CCBReader* reader) {
    // The base goes first here, so "contentSize" below is applied after any size the base sets
    // through applySize.
    LayerLoader::applyProperties(node, desc, parentSize, reader);
    auto* view = dynamic_cast<ScrollView*>(node);
    if (!view) return;
    CCBProps p(desc, reader);
    Size content;
    std::string s;
    bool flag = false;
    if (p.getSize("contentSize", content)) view->setContentSize(content);
    if (p.getString("direction", s)) {
        if (s == "horizontal") view->setDirection(kScrollViewDirectionHorizontal);
        else if (s == "vertical") view->setDirection(kScrollViewDirectionVertical);
        else if (s == "both") view->setDirection(kScrollViewDirectionBoth);
        else if (s == "none") view->setDirection(kScrollViewDirectionNone);
        else p.warn("direction", "\"horizontal\", \"vertical\", \"both\" or \"none\"");
    }
    if (p.getBool("bounce", flag)) view->setBounceable(flag);
    if (p.getBool("clipping", flag)) view->setClippingToBounds(flag);
}

void ScrollViewLoader::addLoadedChild(Node* node, Node* child, int zOrder) {
    auto* view = dynamic_cast<ScrollView*>(node);
    Node* container = view ? view->getContainer() : nullptr;
    // Children go under the container so that they belong to the scrolled content. The node itself
    // is the parent when it isn't a ScrollView or has no container.
    NodeLoader::addLoadedChild(container ? container : node, child, zOrder);
}

ParticleSystemQuadLoader* ParticleSystemQuadLoader::loader() {
    auto* l = new ParticleSystemQuadLoader();
    l->autorelease();
    return l;
}

// Overrides the createNode form that receives the description, since the file name is needed while
// the system is being made. An absent or empty "file" gives a plain system instead.
Node* ParticleSystemQuadLoader::createNode(Node* parent, const Json::Value& desc, CCBReader* reader) {
    (void)parent;
    CCBProps p(desc, reader);
    std::string file;
    if (p.getString("file", file) && !file.empty()) return ParticleSystemQuad::create(file);
    return ParticleSystemQuad::create();
}

void ParticleSystemQuadLoader::applyProperties(Node* node, const Json::Value& desc, const Size& parentSize,
                                               CCBReader* reader) {
    NodeLoader::applyProperties(node, desc, parentSize, reader);
    // The cast is to ParticleSystem, not the quad class, so other particle systems get these
    // settings too. They are applied after creation and so replace the values the particle file
    // supplied.
    auto* system = dynamic_cast<ParticleSystem*>(node);
    if (!system) return;
    CCBProps p(desc, reader);
    float value = 0;
    int count = 0;
    bool flag = false;
    if (p.getFloat("duration", value)) system->setDuration(value);
    if (p.getFloat("emissionRate", value)) system->setEmissionRate(value);
    if (p.getFloat("life", value)) system->setLife(value);
    // Negative counts are dropped before the cast, which would turn -5 into 4294967291 with a
    // 32-bit unsigned. Zero is passed on.
    if (p.getInt("totalParticles", count) && count >= 0) system->setTotalParticles(static_cast<unsigned>(count));
    if (p.getBool("autoRemove", flag)) system->setAutoRemoveOnFinish(flag);
}

// --- the timeline's view of sprites ----------------------------------------------------------

namespace ccb {

// Works on the frame's name alone, without a CCBReader. Both sprite classes are tried in turn;
// another kind of node, or a null one, is logged and left unchanged.
void setNodeSpriteFrame(Node* node, const std::string& frameName) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        sprite->setDisplayFrameName(frameName);
    } else if (auto* s9 = dynamic_cast<Scale9Sprite*>(node)) {
        s9->setSpriteFrameName(frameName);
    } else {
        log("[ccb] frame \"%s\": the animated node is not a sprite", frameName.c_str());
    }
}

// The reading counterpart of setNodeSpriteFrame, with the same order of casts. A node that is
// neither kind of sprite gives an empty string, without a log line.
std::string getNodeSpriteFrameName(Node* node) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) return sprite->getDisplayFrameName();
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(node)) return s9->getSpriteFrameName();
    return "";
}

} // namespace ccb

} // namespace eng
