"""Packet cipher of the game-server protocol, the scrambling of content files, and the
reply framing, written for the local stand-in server.

The packet cipher is a repeating XOR with a 512-byte key table, started at an offset that
travels in front of the message as three lower-case hex digits, then Base64.  The key table
is a deployment secret: it is read from the key file shared with the client
(data/keys/keys.json, "packet_key") and never logged.

The Base64 decoder is deliberately the lenient one the client uses (it skips every byte
outside the alphabet and decodes a short last group as far as it goes), so that this
server accepts and rejects exactly what the client would.

Content files ("config.bin", "notification.bin", the game-data archives) are scrambled by
XORing byte p with byte (p mod 4) of a 32-bit word, least significant byte first; the word
comes from the same key file ("scramble_word").
"""

import json
import os
import random
import zlib

KEY_SIZE = 512

_REPO_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_KEY_FILE = os.path.join(_REPO_ROOT, "data", "keys", "keys.json")

B64_ALPHABET = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
_B64_SKIP = -1
_B64_TABLE = [_B64_SKIP] * 256
for _i, _c in enumerate(B64_ALPHABET):
    _B64_TABLE[_c] = _i

_HEX_DIGITS = b"0123456789abcdefABCDEF"


class CipherError(ValueError):
    """A cipher text that cannot be deciphered, or a key file that cannot be used."""


class ReplyError(ValueError):
    """A reply body that the client would refuse; `code` is the client's result code."""

    def __init__(self, code, message):
        super().__init__(message)
        self.code = code


# --- keys --------------------------------------------------------------------------------

def load_keys(path=None):
    """Reads the key file and returns (packet key bytes, scramble word).

    Either value may be overridden by its caller; both must be present in the file unless
    overridden, so a broken key file fails at start instead of producing unreadable content.
    """
    path = path or DEFAULT_KEY_FILE
    try:
        with open(path, "r", encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        raise CipherError("cannot read key file %s: %s" % (path, e)) from None
    if not isinstance(doc, dict):
        raise CipherError("key file %s is not a JSON object" % path)
    return parse_packet_key(doc.get("packet_key")), parse_scramble_word(doc.get("scramble_word"))


def parse_packet_key(text):
    if not isinstance(text, str):
        raise CipherError("packet key missing")
    try:
        key = bytes.fromhex(text.strip())
    except ValueError:
        raise CipherError("packet key is not hex text") from None
    if len(key) != KEY_SIZE:
        raise CipherError("packet key has %d bytes, expected %d" % (len(key), KEY_SIZE))
    return key


def parse_scramble_word(value):
    """Accepts an int, or a hex text with or without "0x"."""
    if isinstance(value, bool):
        raise CipherError("scramble word is not a number")
    if isinstance(value, int):
        word = value
    elif isinstance(value, str):
        t = value.strip().lower()
        if t.startswith("0x"):
            t = t[2:]
        try:
            word = int(t, 16)
        except ValueError:
            raise CipherError("scramble word is not hex text") from None
    else:
        raise CipherError("scramble word missing")
    if not 0 <= word <= 0xFFFFFFFF:
        raise CipherError("scramble word does not fit 32 bits")
    return word


# --- Base64 ------------------------------------------------------------------------------

def b64encode(data):
    """Standard Base64 with "=" padding and no line breaks; returns bytes."""
    out = bytearray()
    n = len(data)
    i = 0
    while i + 3 <= n:
        v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]
        out += bytes((B64_ALPHABET[v >> 18], B64_ALPHABET[(v >> 12) & 63],
                      B64_ALPHABET[(v >> 6) & 63], B64_ALPHABET[v & 63]))
        i += 3
    rest = n - i
    if rest == 1:
        v = data[i] << 16
        out += bytes((B64_ALPHABET[v >> 18], B64_ALPHABET[(v >> 12) & 63])) + b"=="
    elif rest == 2:
        v = (data[i] << 16) | (data[i + 1] << 8)
        out += bytes((B64_ALPHABET[v >> 18], B64_ALPHABET[(v >> 12) & 63],
                      B64_ALPHABET[(v >> 6) & 63])) + b"="
    return bytes(out)


def b64decode(text, maximum=None):
    """The client's decoder: bytes outside the alphabet are skipped, a zero byte ends the
    text, a short final group yields what it completes, and at most `maximum` bytes come out."""
    if isinstance(text, str):
        text = text.encode("latin-1")
    out = bytearray()
    phase = 0
    held = 0
    for c in text:
        if c == 0:
            break
        v = _B64_TABLE[c]
        if v == _B64_SKIP:
            continue
        if phase == 0:
            held = v
        elif phase == 1:
            out.append(((held << 2) | (v >> 4)) & 0xFF)
            held = v
        elif phase == 2:
            out.append(((held << 4) | (v >> 2)) & 0xFF)
            held = v
        else:
            out.append(((held << 6) | v) & 0xFF)
        phase = (phase + 1) & 3
    if maximum is not None:
        del out[maximum:]
    return bytes(out)


# --- packet cipher -----------------------------------------------------------------------

def _parse_hex_prefix(prefix):
    """Leading hex digits of the prefix, or None when it does not start with one."""
    digits = bytearray()
    for c in prefix:
        if c not in _HEX_DIGITS:
            break
        digits.append(c)
    if not digits:
        return None
    return int(digits.decode("ascii"), 16)


class PacketCipher:
    def __init__(self, key, rng=None):
        if len(key) != KEY_SIZE:
            raise CipherError("packet key must have %d bytes" % KEY_SIZE)
        self._key = bytes(key)
        self._rng = rng or random.SystemRandom()

    def __repr__(self):
        # The key never appears in diagnostics.
        return "PacketCipher(<key hidden>)"

    def xor(self, data, offset):
        """XOR with the key table from `offset` on, wrapping from the last byte to the first."""
        k = offset % KEY_SIZE
        return _xor_stream(data, self._key[k:] + self._key[:k])

    def encrypt(self, data, offset=None):
        """Cipher text (str) of the given bytes; the offset is random unless given."""
        if isinstance(data, str):
            data = data.encode("utf-8")
        if offset is None:
            offset = self._rng.randrange(KEY_SIZE)
        if not 0 <= offset < KEY_SIZE:
            raise CipherError("offset out of range")
        return "%03x" % offset + b64encode(self.xor(data, offset)).decode("ascii")

    def decrypt(self, text):
        """Deciphered bytes; raises CipherError where the client's decipher fails."""
        if isinstance(text, str):
            text = text.encode("latin-1", errors="replace")
        if len(text) <= 2:
            raise CipherError("cipher text too short")
        offset = _parse_hex_prefix(text[:3])
        if offset is None or offset >= KEY_SIZE:
            raise CipherError("bad cipher offset prefix")
        return self.xor(b64decode(text[3:]), offset)


# --- reply framing -----------------------------------------------------------------------

def encode_reply(cipher, plain, compress=False, offset=None):
    """The reply body bytes for the reply text `plain` (bytes or str).

    Compressed form: "z", the plain size as eight hex digits, then the cipher text of the
    zlib stream.  An empty text is never compressed: a size of 0 tells the client that the
    body is not compressed.
    """
    if isinstance(plain, str):
        plain = plain.encode("utf-8")
    if compress and plain:
        body = "z%08x" % len(plain) + cipher.encrypt(zlib.compress(plain), offset)
    else:
        body = cipher.encrypt(plain, offset)
    return body.encode("ascii")


def decode_reply(cipher, body):
    """Decodes a reply body the way the client does and returns the parsed root.

    Raises ReplyError with the client's result code (-4 undecipherable, -5 not inflatable,
    -3 not JSON).  Used by the tests and by anyone checking what the client will see.
    """
    if isinstance(body, str):
        body = body.encode("latin-1")
    size = 0
    text = body
    if body[:1] == b"z":
        size = _parse_hex_prefix(body[1:9]) or 0
        text = body[9:]
    try:
        data = cipher.decrypt(text)
    except CipherError as e:
        raise ReplyError(-4, str(e)) from None
    if size:
        try:
            data = zlib.decompress(data)
        except zlib.error as e:
            raise ReplyError(-5, str(e)) from None
        if not data:
            raise ReplyError(-5, "empty inflate result")
    data = data.split(b"\0", 1)[0]
    try:
        return json.loads(data.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as e:
        raise ReplyError(-3, str(e)) from None


# --- scrambling --------------------------------------------------------------------------

def scramble(data, word, start=0):
    """XORs bytes by their absolute position; the same call descrambles."""
    key = word.to_bytes(4, "little")
    s = start % 4
    return _xor_stream(data, key[s:] + key[:s])


def _xor_stream(data, period):
    """XORs data with `period` repeated; big-integer XOR keeps large archives fast."""
    n = len(data)
    if n == 0:
        return b""
    stream = (period * (n // len(period) + 1))[:n]
    value = int.from_bytes(data, "little") ^ int.from_bytes(stream, "little")
    return value.to_bytes(n, "little")
