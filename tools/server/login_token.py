"""The platform's login tokens, as the stand-in server checks them.

On a phone the LINE platform hands the app an access token when the player logs in, and the
game server asks the platform whether the token belongs to the player who claims it. Here
the Java stand-in of the platform issues the token and this server checks it without a
platform to ask: a token is "zlt1." followed by the lower-case hex HMAC-SHA256 of
"login:" + the player's user id under the login key, so only a holder of the key can make
one, and a token made for one player does not open another player's account.

The key is a setting shared by the stand-in and this server: the environment variable
ZUNK_LOGIN_KEY, else the development key below (the Java stand-in's default too; a scenario
may name its own with "loginKey"). Tokens and the key are never logged.
"""

import hashlib
import hmac
import os

PREFIX = "zlt1."
DEVELOPMENT_LOGIN_KEY = "zunk-development-login-key-not-for-release"


def login_key():
    key = os.environ.get("ZUNK_LOGIN_KEY")
    return (key if key else DEVELOPMENT_LOGIN_KEY).encode("utf-8")


def issue(usn, key=None):
    """The token the stand-in platform gives the player with this user id."""
    digest = hmac.new(key or login_key(), ("login:" + usn).encode("utf-8"), hashlib.sha256).hexdigest()
    return PREFIX + digest


def check(usn, token, key=None):
    """True when the token is the one issued to this user id (compared in constant time)."""
    if not isinstance(usn, str) or not usn or not isinstance(token, str) or not token:
        return False
    return hmac.compare_digest(issue(usn, key).encode("utf-8"), token.encode("utf-8", "replace"))
