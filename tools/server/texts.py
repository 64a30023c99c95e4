"""The server's own texts in the player's language.

The client names its language in "notification" ("laugauge", sent before any session) and in
"login" ("lang"); the server keeps the login's on the account ("_lang") for the session's later
replies. The codes are the client's ("ko", "ja", "tr", "en", "cn", any other code reading as
English, as the client's own table has it); the archive codes ("kr", "jp") are taken too.

The texts table (data/server/texts.json) holds each English text with its kr, jp, tr and cn
translations. A reply is put into the player's language after its handler ran: every text under
a member that the client shows ("name", "text", "hidden-text", "contents", "anno", "anno2",
"message") and the reply's "errormessage" is replaced by its translation when the table has one.
Other members (codes, keys, players' names, addresses) are never looked at, and a text the
table lacks stays as it is, so English replies are exactly the handlers' own.
"""

LANGUAGES = {"ko": "kr", "kr": "kr", "ja": "jp", "jp": "jp", "tr": "tr", "cn": "cn", "en": "en"}

# The members whose texts the client shows the player.
SHOWN = frozenset(["name", "text", "hidden-text", "contents", "anno", "anno2", "message"])


def language(code):
    """The archive language of a client's code: "kr", "jp", "tr", "cn" or "en"."""
    return LANGUAGES.get(code, "en") if isinstance(code, str) else "en"


def _translations(state, lang):
    """English text -> the language's, built once per server from the "texts" table."""
    cache = getattr(state, "_texts_by_language", None)
    if cache is None:
        cache = {}
        entries = state.tables.get("texts", {}).get("texts", [])
        for entry in entries if isinstance(entries, list) else []:
            if not isinstance(entry, dict) or not isinstance(entry.get("en"), str):
                continue
            for code, text in entry.items():
                if code != "en" and isinstance(text, str) and text:
                    cache.setdefault(code, {})[entry["en"]] = text
        state._texts_by_language = cache
    return cache.get(lang, {})


def translate(state, value, lang, shown=False):
    """value with the shown texts in it put into lang (a new value; value is left alone)."""
    if lang == "en":
        return value
    table = _translations(state, lang)
    if not table:
        return value
    return _walk(value, table, shown)


def _walk(value, table, shown):
    if isinstance(value, str):
        return table.get(value, value) if shown else value
    if isinstance(value, list):
        return [_walk(v, table, shown) for v in value]
    if isinstance(value, dict):
        return {k: _walk(v, table, k in SHOWN) for k, v in value.items()}
    return value


def reply_language(state, params):
    """The language a request is answered in: the one it names, else its session account's."""
    if isinstance(params, dict):
        for key in ("laugauge", "lang"):
            code = params.get(key)
            if isinstance(code, str) and code:
                return language(code)
        bsid = params.get("bsid")
        usn = state.sessions.get(bsid) if isinstance(bsid, str) and bsid else None
        acc = state.accounts.get(usn) if usn is not None else None
        if isinstance(acc, dict):
            return language(acc.get("_lang"))
    return "en"


def localize_reply(state, reply, params):
    """The reply's detail and error text in the request's language (the Reply is changed)."""
    lang = reply_language(state, params)
    if lang == "en":
        return reply
    if reply.detail is not None:
        reply.detail = translate(state, reply.detail, lang)
    if isinstance(reply.errormessage, str):
        reply.errormessage = translate(state, reply.errormessage, lang, shown=True)
    return reply
