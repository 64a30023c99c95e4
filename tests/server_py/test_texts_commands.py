"""The server's texts in the player's language: "notification" answers its item catalogue and
title notices in the language its "laugauge" names, "login" keeps its "lang" for the session, whose
announcements, inbox messages and refusals then read in it; English and unknown codes get the tables' own
English. The texts table has every text in all four languages with the numbers kept."""

import re
import unittest

import support
from test_account_commands import AccountServer

table = support.table
LANGS = ["kr", "jp", "tr", "cn"]
SHOWN = ("name", "text", "hidden-text", "contents")
NUMBER_WORDS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"]


def shown_texts(value, shown=False):
    """The texts of the members the client shows, in order."""
    if isinstance(value, str):
        return [value] if shown else []
    if isinstance(value, list):
        return [t for v in value for t in shown_texts(v, shown)]
    if isinstance(value, dict):
        return [t for k, v in value.items() for t in shown_texts(v, k in SHOWN)]
    return []


def translations():
    return {e["en"]: e for e in table("texts")["texts"]}


class TextsTableTest(unittest.TestCase):
    def test_every_text_has_all_four_languages_with_its_numbers(self):
        seen = set()
        for entry in table("texts")["texts"]:
            en = entry["en"]
            self.assertNotIn(en, seen, "twice: " + en)
            seen.add(en)
            written = set(re.findall(r"\d+", en.replace(",", "")))
            spelled = {str(NUMBER_WORDS.index(w.lower()) + 1) for w in re.findall(r"[A-Za-z]+", en)
                       if w.lower() in NUMBER_WORDS}
            for lang in LANGS:
                with self.subTest(text=en, lang=lang):
                    text = entry.get(lang)
                    self.assertTrue(isinstance(text, str) and text.strip(), "missing")
                    self.assertEqual(text.count("\n"), en.count("\n"), "the lines of the notice")
                    numbers = set(re.findall(r"\d+", text.replace(",", "").replace(".", "")))
                    # Every number written stays; a translation may write a spelled-out one.
                    self.assertTrue(written <= numbers <= written | spelled, (written, numbers))
                    if lang in ("kr", "jp", "cn"):
                        self.assertIsNone(re.search(r"[A-Za-z]{4,}", text.replace("Zunk", "")), "English left")

    def test_every_text_the_catalogue_and_the_notices_show_is_translated(self):
        source = table("notification")
        known = translations()
        for text in shown_texts(source["client-item-script"]) + shown_texts(source["notifications"]):
            self.assertIn(text, known)
        for key in ("anno", "anno2"):
            self.assertIn(table("account")[key], known)
        for m in table("messages")["messages"]:
            if "message" in m:
                self.assertIn(m["message"], known)


class NotificationLanguageTest(support.ServerTestCase):
    def notification(self, code):
        params = {"platform": "android", "version": "1.68"}
        if code is not None:
            params["laugauge"] = code
        root = self.c.call("notification", params)
        self.assertEqual(root["result"], 0)
        return root["detail"]

    def test_the_catalogue_and_the_notices_answer_in_the_requests_language(self):
        source = table("notification")
        known = translations()
        english = shown_texts(source["client-item-script"]) + shown_texts(source["notifications"])
        # The client's codes, and the archive codes beside them.
        for code, lang in [("ko", "kr"), ("ja", "jp"), ("tr", "tr"), ("cn", "cn"), ("kr", "kr"), ("jp", "jp")]:
            with self.subTest(code=code):
                detail = self.notification(code)
                got = shown_texts(detail["client-item-script"]) + shown_texts(detail["notifications"])
                self.assertEqual(got, [known[t][lang] for t in english])
                # Codes, keys, prices and pages are the table's own.
                self.assertEqual(detail["client-game-script"], source["client-game-script"])
                self.assertEqual(detail["client-item-script"]["purchaseInfo"], source["client-item-script"]["purchaseInfo"])
                self.assertEqual([c["title"] for c in detail["client-item-script"]["item"]],
                                 [c["title"] for c in source["client-item-script"]["item"]])
                self.assertEqual([n.get("url", "")[-12:] for n in detail["notifications"]],
                                 [n.get("url", "")[-12:] for n in source["notifications"]])
        item = self.notification("ko")["client-item-script"]["item"][0]
        self.assertEqual((item["name"], item["text"]), ("타임 플러스", "게임 시간이 5초 늘어나요."))

    def test_english_an_unknown_code_and_no_code_answer_the_tables_english(self):
        source = table("notification")
        for code in ("en", "fr", "KO", "", None):
            with self.subTest(code=code):
                detail = self.notification(code)
                self.assertEqual(detail["client-item-script"], source["client-item-script"])
                self.assertEqual(shown_texts(detail["notifications"]), shown_texts(source["notifications"]))


class SessionLanguageTest(AccountServer):
    def login_in(self, usn, code):
        root = self.c.call("login", {"usn": usn, "bsid": "", "lang": code})
        self.assertEqual(root["result"], 0)
        return root["detail"]

    def test_the_logins_language_holds_for_the_sessions_announcements_and_inbox(self):
        known = translations()
        account = table("account")
        messages = [m["message"] for m in table("messages")["messages"] if "message" in m]
        for usn, code, lang in [("tx-ja", "ja", "jp"), ("tx-tr", "tr", "tr"), ("tx-en", "en", "en")]:
            with self.subTest(code=code):
                detail = self.login_in(usn, code)
                word = (lambda t: t) if lang == "en" else (lambda t: known[t][lang])
                self.assertEqual((detail["anno"], detail["anno2"]), (word(account["anno"]), word(account["anno2"])))
                inbox = self.call("viewmessage", detail["sessionid"])["detail"]["messages"]
                self.assertEqual([m["message"] for m in inbox if m.get("message")], [word(m) for m in messages])
        # A second player's language is its own: the Japanese session still reads Japanese.
        again = self.login_in("tx-cn", "cn")
        self.assertEqual(again["anno"], known[account["anno"]]["cn"])

    def test_a_refusals_error_text_reads_in_the_sessions_language(self):
        for usn, code, text in [("tx-e1", "ko", "없는 메시지예요."), ("tx-e2", "tr", "Böyle bir mesaj yok."),
                                ("tx-e3", "en", "no such message")]:
            with self.subTest(code=code):
                bsid = self.login_in(usn, code)["sessionid"]
                root = self.call("checkmessage", bsid, serial="999999")
                self.assertNotEqual(root["result"], 0)
                self.assertEqual(root["errormessage"], text)


if __name__ == "__main__":
    unittest.main()
