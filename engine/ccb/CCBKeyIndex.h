#pragma once
// The keys of one node description, read once from its JSON object into a flat table, so a
// loader asking for its kind's properties (most of them absent) neither walks the object's member
// map nor compares keys through it. The values are the JSON tree's own, which must outlive the
// index (a kept document is immutable and shared).
#include "engine/base/JsonRead.h"

#include <json/json.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace eng {

// One bit for a key, by its length and end letters: a clear bit answers "absent" at once.
inline uint64_t ccbKeyBit(const char* key, size_t length) {
    if (length == 0) return 1;
    const unsigned h = static_cast<unsigned>(length) * 31u + static_cast<unsigned char>(key[0]) * 7u +
                       static_cast<unsigned char>(key[length - 1]);
    return uint64_t{1} << (h & 63u);
}

// The two numbers of a value [a, b] (positions, sizes, anchors, scales); false, with a and b
// untouched, for anything else. Walks the array rather than indexing it: jsoncpp finds an index
// through a map.
inline bool ccbNumberPair(const Json::Value& v, float& a, float& b) {
    if (!v.isArray() || v.size() != 2) return false;
    auto it = v.begin();
    const Json::Value& first = *it;
    ++it;
    const Json::Value& second = *it;
    if (!first.isNumeric() || first.isBool() || !second.isNumeric() || second.isBool()) return false;
    a = jsonread::floatOf(first);
    b = jsonread::floatOf(second);
    return true;
}

struct CCBKeyIndex {
    struct Key {
        const char* name;
        size_t length;
        const Json::Value* value;
        // The value read as [a, b] once, when it is one.
        bool isPair;
        float a, b;
    };
    uint64_t bits = 0;
    const Key* keys = nullptr;
    size_t count = 0;

    const Key* findKey(const char* key, size_t length) const {
        if (!(bits & ccbKeyBit(key, length))) return nullptr;
        for (size_t i = 0; i < count; ++i)
            if (keys[i].length == length && std::memcmp(keys[i].name, key, length) == 0) return &keys[i];
        return nullptr;
    }
    const Json::Value* find(const char* key, size_t length) const {
        const Key* k = findKey(key, length);
        return k ? k->value : nullptr;
    }

    // Appends the object's members to `table`; `bits` is set, `keys` is left for the caller to
    // point at the table once it stops growing.
    static CCBKeyIndex read(const Json::Value& object, std::vector<Key>& table) {
        CCBKeyIndex index;
        if (!object.isObject()) return index;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const char* end = nullptr;
            const char* name = it.memberName(&end);
            if (!name || !end) continue;
            const size_t length = static_cast<size_t>(end - name);
            index.bits |= ccbKeyBit(name, length);
            Key k{name, length, &*it, false, 0, 0};
            k.isPair = ccbNumberPair(*it, k.a, k.b);
            table.push_back(k);
            ++index.count;
        }
        return index;
    }
};

} // namespace eng
