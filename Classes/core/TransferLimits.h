#pragma once
// The largest body the client accepts, by kind of transfer. Each is handed to the HTTP client
// as the request's cap, which libcurl applies to an announced length at once and to a chunked
// body as it arrives, so an oversized reply stops early instead of filling memory. A transfer
// past its cap fails exactly as a lost connection does: the step's own retry box.
#include <cstddef>

namespace transferlimits {

// A game reply is enciphered, deflated JSON. The longest the server sends (a friend ranking of
// a few hundred rows, a full account) is tens of kilobytes; the cap leaves room for growth and
// stays far below what the decoder would inflate (cResponse::kMaxInflatedSize).
constexpr size_t kMaxReplyBody = 4u * 1024u * 1024u;
// config.bin and notification.bin are a few hundred bytes of addresses and texts each.
constexpr size_t kMaxConfigFile = 256u * 1024u;
// The game-data archive holds every table of the game, zipped: a few megabytes.
constexpr size_t kMaxArchive = 48u * 1024u * 1024u;
// The patch list has one short entry per patched file.
constexpr size_t kMaxPatchList = 2u * 1024u * 1024u;
// One patch file: a picture, a sound or a zip of a set of them.
constexpr size_t kMaxPatchFile = 48u * 1024u * 1024u;

}  // namespace transferlimits
