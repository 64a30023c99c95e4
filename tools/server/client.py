"""A small client of the local server, as the game client would speak to it: used by the
tests and handy for poking a running server by hand.

    c = Client("http://127.0.0.1:8080")
    root = c.call("login", {"usn": "u1"})
    c.control("fault", {"kind": "result", "value": 99, "count": 2})
"""

import http.client
import json
import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cipher as cipher_mod  # noqa: E402
import login_token  # noqa: E402


def form_escape(text):
    """Escapes like the client's URL escaping: letters, digits and "-._~" stay, every other
    byte becomes "%" and two upper-case hex digits."""
    return urllib.parse.quote(text, safe="-._~")


def request_body(cipher, params, offset=None):
    """The form body the client posts for these parameters (a dict, or JSON text)."""
    text = params if isinstance(params, str) else json.dumps(params, indent=3)
    return ("ep=" + form_escape(cipher.encrypt(text.encode("utf-8"), offset))).encode("ascii")


class Client:
    def __init__(self, base_url, cipher=None, timeout=10):
        u = urllib.parse.urlsplit(base_url)
        self.host = u.hostname
        self.port = u.port
        self.timeout = timeout
        if cipher is None:
            key, _ = cipher_mod.load_keys()
            cipher = cipher_mod.PacketCipher(key)
        self.cipher = cipher

    def raw(self, method, path, body=None, headers=None):
        """(status, body bytes); raises http.client / OS errors on a dropped connection."""
        conn = http.client.HTTPConnection(self.host, self.port, timeout=self.timeout)
        try:
            h = {"Content-Type": "application/x-www-form-urlencoded"} if body is not None else {}
            h.update(headers or {})
            conn.request(method, path, body=body, headers=h)
            resp = conn.getresponse()
            return resp.status, resp.read()
        finally:
            conn.close()

    def post_command(self, cmd, params, prefix="/game/"):
        """(status, reply body bytes) of a game command. A "login" without an "access-token"
        gets the one the stand-in platform would have given that "usn" (this client stands in
        for the app and its platform); pass "access-token" to send another."""
        if cmd == "login" and isinstance(params, dict) and "access-token" not in params:
            usn = params.get("usn")
            if isinstance(usn, str) and usn:
                params = dict(params, **{"access-token": login_token.issue(usn)})
        return self.raw("POST", prefix + cmd, request_body(self.cipher, params))

    def call(self, cmd, params=None, prefix="/game/"):
        """The decoded reply root; raises cipher.ReplyError where the client would fail."""
        status, body = self.post_command(cmd, params if params is not None else {}, prefix)
        if status != 200:
            raise cipher_mod.ReplyError(-2, "HTTP status %d" % status)
        return cipher_mod.decode_reply(self.cipher, body)

    def control(self, name, doc=None, method=None):
        method = method or ("POST" if doc is not None else "GET")
        body = json.dumps(doc).encode("utf-8") if doc is not None else None
        status, out = self.raw(method, "/_control/" + name, body,
                               {"Content-Type": "application/json"} if body else None)
        if name.startswith("log"):
            return status, [json.loads(l) for l in out.decode("utf-8").splitlines() if l]
        return status, json.loads(out.decode("utf-8")) if out else None
