#pragma once
// The trampoline's tuning file "gamedata/flipper.json" and the values the round, the pads and the
// character share for the whole game: the good-tap thresholds, the height of the pads' sensitive
// boxes and the character's start point. The file is read once per round; the round takes the
// three top-level numbers and hands the parsed root to the obstacles, the pads and the character.
#include "engine/base/Geometry.h"

#include <json/value.h>

#include <cstddef>

extern float ACCURACY_DEFAULT;
extern float ACCURACY_USED_ITEM;
extern float COLLISION_HEIGHT;
// The threshold the round compares each tap's accuracy with.
extern float s_accuracy;
extern const eng::Point PLAYER_START_POS;

namespace fptuning {

constexpr const char* kFile = "gamedata/flipper.json";
constexpr float kPtm = 64;                 // points per metre
constexpr float kDefaultCollisionHeight = 98;
constexpr float kPadSurfaceY = 120;        // the pads' upper surface, in points

// Parses the file's text; false (logged) when it is not a JSON object.
bool parse(const char* data, size_t size, Json::Value& root);
// Reads the file from the game-data archive; false (logged) when it is missing or does not parse.
bool read(Json::Value& root);
// The three top-level numbers into the module values. A height that is not positive would leave
// the pads without a box in which a tap can count: the start value stays then (logged).
void applyTopLevel(const Json::Value& root);
// Whether the file can carry a round: two plain jumps, and every fever level has target pads.
bool isPlayable(const Json::Value& root);
bool isPlayable(const unsigned char* bytes, size_t size);

// Up to `count` numbers of the array member `key` into out (absent or non-numbers read as 0).
void readFloats(const Json::Value& object, const char* key, float* out, int count);

} // namespace fptuning
