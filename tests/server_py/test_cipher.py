"""The packet cipher, Base64, scrambling and reply framing against vectors worked out by hand."""

import base64
import json
import os
import random
import tempfile
import unittest
import zlib

import support
from support import cipher


class Base64Test(unittest.TestCase):
    RFC4648 = [(b"", b""), (b"f", b"Zg=="), (b"fo", b"Zm8="), (b"foo", b"Zm9v"),
               (b"foob", b"Zm9vYg=="), (b"fooba", b"Zm9vYmE="), (b"foobar", b"Zm9vYmFy")]

    def test_rfc4648_vectors_both_ways(self):
        for plain, text in self.RFC4648:
            with self.subTest(plain=plain):
                self.assertEqual(cipher.b64encode(plain), text)
                self.assertEqual(cipher.b64decode(text), plain)

    def test_encoder_matches_standard_library_on_all_byte_values(self):
        rng = random.Random(7)
        for n in list(range(0, 10)) + [255, 256, 257, 1000]:
            data = bytes(rng.randrange(256) for _ in range(n))
            self.assertEqual(cipher.b64encode(data), base64.b64encode(data))

    def test_lenient_decoder_like_the_client(self):
        cases = [
            ("line break inside", b"Zm9v\r\nYmFy", b"foobar"),
            ("padding and junk skipped", b"Zm=9v*", b"foo"),
            ("short last group decodes as far as it goes", b"Zm9vYg", b"foob"),
            ("single char gives nothing", b"Z", b""),
            ("zero byte ends the text", b"Zm9v\0YmFy", b"foo"),
        ]
        for name, text, plain in cases:
            with self.subTest(name):
                self.assertEqual(cipher.b64decode(text), plain)
        self.assertEqual(cipher.b64decode(b"Zm9vYmFy", maximum=4), b"foob")


class PacketCipherTest(unittest.TestCase):
    def setUp(self):
        self.c = cipher.PacketCipher(support.COUNTING_KEY)

    def test_hand_vectors(self):
        # "AB" at offset 10: 0x41^0x0a, 0x42^0x0b = "KI" -> Base64 "S0k=".
        self.assertEqual(self.c.encrypt(b"AB", 10), "00aS0k=")
        # Three zero bytes at offset 511 take table bytes 511, 0, 1: ff 00 01 -> "/wAB".
        self.assertEqual(self.c.encrypt(b"\0\0\0", 511), "1ff/wAB")
        self.assertEqual(self.c.decrypt("1ff/wAB"), b"\0\0\0")
        self.assertEqual(self.c.encrypt(b"", 5), "005")
        self.assertEqual(self.c.decrypt("005"), b"")

    def test_offset_wraps_through_the_table(self):
        # 600 bytes from offset 300 use table bytes 300..511 then 0..387.
        text = self.c.encrypt(bytes(600), 300)
        self.assertTrue(text.startswith("12c"))
        stream = cipher.b64decode(text[3:])
        expected = bytes(i & 0xFF for i in range(300, 512)) + bytes(i & 0xFF for i in range(388))
        self.assertEqual(stream, expected)

    def test_prefix_rules(self):
        good = self.c.encrypt(b"hello", 0)[3:]
        failing = [("", "empty"), ("00", "two characters"), ("200" + good, "offset 512"),
                   ("fff" + good, "offset 4095"), ("xyz" + good, "no hex digit"),
                   ("-01" + good, "sign is not a digit")]
        for text, why in failing:
            with self.subTest(why):
                with self.assertRaises(cipher.CipherError):
                    self.c.decrypt(text)
        # The prefix is read up to its first non-hex character: "0g?" is offset 0.
        self.assertEqual(self.c.decrypt("0g!" + good), b"hello")
        self.assertEqual(self.c.decrypt("1FF" + self.c.encrypt(b"x", 511)[3:]), b"x")

    def test_round_trip_with_the_deployment_key(self):
        key, word = support.real_keys()
        self.assertEqual(len(key), 512)
        self.assertIsInstance(word, int)
        c = cipher.PacketCipher(key)
        rng = random.Random(3)
        for n in (0, 1, 2, 3, 511, 512, 513, 70000):
            data = bytes(rng.randrange(256) for _ in range(n))
            text = c.encrypt(data)
            self.assertRegex(text[:3], "^[0-9a-f]{3}$")
            self.assertEqual(c.decrypt(text), data)
        self.assertNotIn(key.hex(), repr(c))


class KeyFileTest(unittest.TestCase):
    def write(self, doc):
        fd, path = tempfile.mkstemp(suffix=".json")
        with os.fdopen(fd, "w") as f:
            f.write(doc if isinstance(doc, str) else json.dumps(doc))
        self.addCleanup(os.remove, path)
        return path

    def test_reads_both_values(self):
        path = self.write({"packet_key": support.COUNTING_KEY.hex(), "scramble_word": "0x11223344"})
        self.assertEqual(cipher.load_keys(path), (support.COUNTING_KEY, 0x11223344))

    def test_unusable_files_fail(self):
        bad = [("not json", "{"), ("short key", {"packet_key": "00" * 511, "scramble_word": "0x1"}),
               ("no word", {"packet_key": "00" * 512}),
               ("word not hex", {"packet_key": "00" * 512, "scramble_word": "0xzz"}),
               ("word too big", {"packet_key": "00" * 512, "scramble_word": "0x100000000"})]
        for why, doc in bad:
            with self.subTest(why):
                with self.assertRaises(cipher.CipherError):
                    cipher.load_keys(self.write(doc))


class ScrambleTest(unittest.TestCase):
    def test_position_keyed_bytes(self):
        word = 0x11223344
        self.assertEqual(cipher.scramble(bytes(6), word), bytes([0x44, 0x33, 0x22, 0x11, 0x44, 0x33]))
        # A piece that starts at position 6 with length 1 uses byte 2 of the word.
        self.assertEqual(cipher.scramble(b"\0", word, start=6), b"\x22")
        data = os.urandom(1001)
        self.assertEqual(cipher.scramble(cipher.scramble(data, word), word), data)
        # Any stretch descrambles on its own when its start position is known.
        whole = cipher.scramble(data, word)
        self.assertEqual(cipher.scramble(whole[7:100], word, start=7), data[7:100])


class ReplyFramingTest(unittest.TestCase):
    def setUp(self):
        self.c = cipher.PacketCipher(support.COUNTING_KEY)
        self.root = {"result": 0, "detail": {"coin": 5, "text": "\u3042"}}

    def test_plain_and_compressed_forms(self):
        text = json.dumps(self.root).encode()
        plain = cipher.encode_reply(self.c, text)
        self.assertNotEqual(plain[:1], b"z")
        self.assertEqual(cipher.decode_reply(self.c, plain), self.root)
        z = cipher.encode_reply(self.c, text, compress=True)
        self.assertEqual(z[:1], b"z")
        self.assertEqual(int(z[1:9], 16), len(text))
        self.assertEqual(zlib.decompress(self.c.decrypt(z[9:])), text)
        self.assertEqual(cipher.decode_reply(self.c, z), self.root)

    def test_zero_size_header_is_not_inflated(self):
        body = b"z00000000" + self.c.encrypt(b'{"result":3}').encode()
        self.assertEqual(cipher.decode_reply(self.c, body), {"result": 3})
        # An empty text is never sent compressed: a size of 0 would mean "not compressed".
        self.assertNotEqual(cipher.encode_reply(self.c, b"", compress=True)[:1], b"z")

    def test_client_failure_codes(self):
        cases = [(b"<html>", -4), (self.c.encrypt(b"not json").encode(), -3),
                 (b"z00000010" + self.c.encrypt(b"no zlib").encode(), -5)]
        for body, code in cases:
            with self.subTest(code=code):
                with self.assertRaises(cipher.ReplyError) as ctx:
                    cipher.decode_reply(self.c, body)
                self.assertEqual(ctx.exception.code, code)


if __name__ == "__main__":
    unittest.main()
