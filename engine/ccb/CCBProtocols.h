#pragma once
// The interfaces through which a scene-file read talks to game objects, and the glue macros
// that game classes use to implement them.
//
// A read offers every named node to a target (the owner passed to the reader, or the
// document's root node, as the file's "bind" says), every menu or control selector name to
// its "selectorTarget", and every callback keyframe to its "target". A target takes part by
// deriving from the interface; the reader finds it with dynamic_cast, so a target that
// implements nothing is simply skipped. Type checks of bound members are the target's job
// (CCB_MEMBERVARIABLEASSIGNER_GLUE): a mismatch shows the "Assert error" box and the read
// goes on, because a wrong layout must not end the program.
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "engine/ui/Control.h"   // the control handler type

#include <cstring>
#include <string>

namespace eng {

class Node;
class NodeLoader;

// A custom property value from a scene file ("customProperties": {"speed": 3}).
class CCBValue {
public:
    enum class Type { kInt, kFloat, kBool, kString };
    static CCBValue fromInt(int v) { CCBValue r; r.m_type = Type::kInt; r.m_number = v; return r; }
    static CCBValue fromFloat(float v) { CCBValue r; r.m_type = Type::kFloat; r.m_number = v; return r; }
    static CCBValue fromBool(bool v) { CCBValue r; r.m_type = Type::kBool; r.m_number = v ? 1 : 0; return r; }
    static CCBValue fromString(const std::string& v) { CCBValue r; r.m_type = Type::kString; r.m_string = v; return r; }
    Type getType() const { return m_type; }
    // Numbers convert between int, float and bool; a string gives 0 / false, a number "".
    int getIntValue() const { return static_cast<int>(m_number); }
    float getFloatValue() const { return static_cast<float>(m_number); }
    bool getBoolValue() const { return m_number != 0; }
    const std::string& getStringValue() const { return m_string; }

private:
    Type m_type = Type::kInt;
    double m_number = 0;
    std::string m_string;
};

// Receives the file's named nodes. Return true when the name was taken.
class CCBMemberVariableAssigner {
public:
    virtual ~CCBMemberVariableAssigner() = default;
    virtual bool onAssignCCBMemberVariable(Ref* pTarget, const char* pMemberVariableName, Node* pNode) = 0;
    // Called on a node that has "customProperties", once per property, with the node itself
    // as target.
    virtual bool onAssignCCBCustomProperty(Ref* pTarget, const char* pMemberVariableName,
                                           const CCBValue& value) {
        (void)pTarget; (void)pMemberVariableName; (void)value;
        return false;
    }
};

// Resolves selector names of the file to member functions of the target; nullptr = not mine.
class CCBSelectorResolver {
public:
    virtual ~CCBSelectorResolver() = default;
    virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(Ref* pTarget, const char* pSelectorName) = 0;
    virtual SEL_CCControlHandler onResolveCCBCCControlSelector(Ref* pTarget, const char* pSelectorName) = 0;
    // Callback keyframes of timelines; the function gets the document's root node.
    virtual SEL_CallFuncN onResolveCCBCCCallFuncSelector(Ref* pTarget, const char* pSelectorName) {
        (void)pTarget; (void)pSelectorName;
        return nullptr;
    }
};

// Told when a node has been loaded with its whole subtree (each custom node that implements
// it, then the owner with the document's root).
class NodeLoaderListener {
public:
    virtual ~NodeLoaderListener() = default;
    virtual void onNodeLoaded(Node* pNode, NodeLoader* pNodeLoader) = 0;
};

// Shows the "Assert error" box for a bound node of the wrong kind ("%s function:%s line:%d").
void ccbAssertMessage(const char* file, const char* function, int line);

} // namespace eng

// --- glue macros -----------------------------------------------------------------------
// For use inside onAssignCCBMemberVariable(Ref* pTarget, const char* pMemberVariableName,
// Node* pNode) and the resolvers (Ref* pTarget, const char* pSelectorName): the parameters
// must have these names.

// Binds the node to MEMBER (of type MEMBERTYPE, a pointer type) when the target and the name
// match, retaining it (the previous value is released). A node of another type shows the
// "Assert error" box, leaves MEMBER unchanged and still counts as handled.
#define CCB_MEMBERVARIABLEASSIGNER_GLUE(TARGET, MEMBERVARIABLENAME, MEMBERTYPE, MEMBER)          \
    if (pTarget == (TARGET) && std::strcmp(pMemberVariableName, (MEMBERVARIABLENAME)) == 0) {    \
        MEMBERTYPE ccbCast_ = dynamic_cast<MEMBERTYPE>(pNode);                                   \
        if (ccbCast_ == nullptr) {                                                               \
            eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);                             \
        } else if (ccbCast_ != (MEMBER)) {                                                       \
            ccbCast_->retain();                                                                  \
            if (MEMBER) (MEMBER)->release();                                                     \
            MEMBER = ccbCast_;                                                                   \
        }                                                                                        \
        return true;                                                                             \
    }

// The same without retaining (the tree keeps the node alive).
#define CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(TARGET, MEMBERVARIABLENAME, MEMBERTYPE, MEMBER)     \
    if (pTarget == (TARGET) && std::strcmp(pMemberVariableName, (MEMBERVARIABLENAME)) == 0) {    \
        MEMBERTYPE ccbCast_ = dynamic_cast<MEMBERTYPE>(pNode);                                   \
        if (ccbCast_ == nullptr) {                                                               \
            eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);                             \
        } else {                                                                                 \
            MEMBER = ccbCast_;                                                                   \
        }                                                                                        \
        return true;                                                                             \
    }

#define CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(TARGET, SELECTORNAME, METHOD)                       \
    if (pTarget == (TARGET) && std::strcmp(pSelectorName, (SELECTORNAME)) == 0) {                \
        return menu_selector(METHOD);                                                            \
    }

#define CCB_SELECTORRESOLVER_CCCONTROL_GLUE(TARGET, SELECTORNAME, METHOD)                        \
    if (pTarget == (TARGET) && std::strcmp(pSelectorName, (SELECTORNAME)) == 0) {                \
        return cccontrol_selector(METHOD);                                                       \
    }

#define CCB_SELECTORRESOLVER_CALLFUNC_GLUE(TARGET, SELECTORNAME, METHOD)                         \
    if (pTarget == (TARGET) && std::strcmp(pSelectorName, (SELECTORNAME)) == 0) {                \
        return callfuncN_selector(METHOD);                                                       \
    }
