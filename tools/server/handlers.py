"""Game commands of the local server: a registry of handlers and the in-memory accounts.

A handler is a plain function `handler(state, params)` registered under its command name:

    @command("refresh", session=True)
    def refresh(state, params):
        acc = state.session_account(params)
        return {"coin": acc["coin"], "cash": acc["cash"]}

It returns the reply's "detail" (a dict), or a (result, errormessage) pair for a failure,
or a `Reply` when it needs more (extra root keys, a forced compression choice).  It may
also raise `CommandError(result, message)`.  `session=True` makes the server check "bsid"
before the handler runs (99 for an unknown or expired session, 98 when the same player has
logged in again since), so the handler can take `state.session_account(params)` for
granted.  Further command groups live in their own modules in the folder commands/ (one
per feature, `from handlers import command`); the server imports every module there at
start, so adding a command touches no shared file.

All handlers run under one lock (the server holds `state.lock`), so they may change the
accounts freely.
"""

import copy
import json
import os
import secrets
import sys
import threading
import time

# Result codes this server uses beyond the handlers' own.
RESULT_OK = 0
RESULT_SESSION_EXPIRED = 99
RESULT_OTHER_DEVICE = 98
RESULT_BAD_REQUEST = 400
RESULT_UNKNOWN_COMMAND = 404
RESULT_SERVER_ERROR = 500

HANDLERS = {}


class CommandInfo:
    def __init__(self, name, func, session, compress):
        self.name = name
        self.func = func
        self.session = session
        self.compress = compress


def command(name, session=False, compress=False):
    """Registers the decorated function as the handler of `name` (e.g. "pet/getcoin")."""
    def register(func):
        if name in HANDLERS:
            raise ValueError("command %r registered twice" % name)
        HANDLERS[name] = CommandInfo(name, func, session, compress)
        return func
    return register


def extend(name, applies, func, session=False):
    """Lets `func` answer the command `name` for the requests whose parameters `applies` accepts,
    and the handler registered before for all others; registers `func` alone when there is none
    yet. For commands that several features share ("buy" with its "what")."""
    if name not in HANDLERS:
        command(name, session=session)(func)
        return
    base = HANDLERS[name].func

    def shared(state, params):
        return func(state, params) if applies(params) else base(state, params)

    HANDLERS[name].func = shared


# Wrappers that must see a command's whole answer, whatever the feature modules add to it.
OUTER_WRAPPERS = []


def wrap_outermost(name, wrapper):
    """Registers `wrapper(base, state, params)` around the command `name`, outside every wrapper
    the feature modules put around it (applied once all of commands/ is imported). For answers
    that must be given again whole: a repeat of a request whose first reply was lost."""
    OUTER_WRAPPERS.append((name, wrapper))


def _apply_outer_wrappers():
    while OUTER_WRAPPERS:
        name, wrapper = OUTER_WRAPPERS.pop(0)
        info = HANDLERS.get(name)
        if info is None:
            raise ValueError("no command %r to wrap" % name)
        base = info.func

        def wrapped(state, params, base=base, wrapper=wrapper):
            return wrapper(base, state, params)

        info.func = wrapped


# Generated content: GET paths below a prefix answered by a function instead of a file.
CONTENT_PROVIDERS = []
CONTENT_ALIASES = []


def content(prefix):
    """Registers the decorated `func(content_dir, rel)` as the source of every static path
    that starts with `prefix` (which starts and ends with "/"). `rel` is the rest of the path,
    percent-decoded; the function returns the bytes to serve, or None for 404."""
    if not prefix.startswith("/") or not prefix.endswith("/"):
        raise ValueError("content prefix %r must start and end with /" % prefix)

    def register(func):
        CONTENT_PROVIDERS.append((prefix, func))
        return func
    return register


def content_alias(prefix):
    """Registers the decorated `func(rel)` for static paths below `prefix`: it returns another
    static path to serve in their place (as that path is served, templates expanded), or None
    to leave the path to its provider. The log and the faults still see the path asked for."""
    if not prefix.startswith("/") or not prefix.endswith("/"):
        raise ValueError("alias prefix %r must start and end with /" % prefix)

    def register(func):
        CONTENT_ALIASES.append((prefix, func))
        return func
    return register


def aliased_path(path):
    """The static path that stands in for `path`, or None."""
    for prefix, func in CONTENT_ALIASES:
        if path.startswith(prefix):
            other = func(path[len(prefix):])
            if other is not None:
                return other
    return None


def content_provider(path):
    """(prefix, func) of the provider that serves the path, or None."""
    for prefix, func in CONTENT_PROVIDERS:
        if path.startswith(prefix):
            return prefix, func
    return None


def load_command_modules(folder=None):
    """Imports every module of commands/ (in name order), registering their handlers."""
    import importlib.util
    folder = folder or os.path.join(os.path.dirname(os.path.abspath(__file__)), "commands")
    if not os.path.isdir(folder):
        return []
    loaded = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py") or name.startswith("_"):
            continue
        modname = "commands." + name[:-3]
        if modname in sys.modules:
            continue
        spec = importlib.util.spec_from_file_location(modname, os.path.join(folder, name))
        module = importlib.util.module_from_spec(spec)
        sys.modules[modname] = module
        spec.loader.exec_module(module)
        loaded.append(modname)
    _apply_outer_wrappers()
    return loaded


class CommandError(Exception):
    def __init__(self, result, message=""):
        super().__init__(message)
        self.result = int(result)
        self.message = message


class Reply:
    """A full reply: result, errormessage, detail, extra root members, compression (None:
    the command's or the server's choice)."""

    def __init__(self, detail=None, result=0, errormessage=None, extra=None, compress=None):
        self.detail = detail
        self.result = result
        self.errormessage = errormessage
        self.extra = extra or {}
        self.compress = compress

    def root(self):
        root = {"result": self.result}
        if self.errormessage is not None:
            root["errormessage"] = self.errormessage
        if self.detail is not None:
            root["detail"] = self.detail
        root.update(self.extra)
        return root


def as_reply(value):
    """Normalises a handler's return value to a Reply."""
    if isinstance(value, Reply):
        return value
    if value is None:
        return Reply(detail={})
    if isinstance(value, tuple) and len(value) == 2:
        return Reply(result=int(value[0]), errormessage=str(value[1]))
    if isinstance(value, dict):
        return Reply(detail=value)
    raise TypeError("handler returned %r" % type(value).__name__)


def text_param(params, key, default=""):
    """A parameter as text: the client sends every value as a string, a key put several
    times as an array of strings (the first one is taken here)."""
    v = params.get(key, default)
    if isinstance(v, list):
        v = v[0] if v else default
    if v is None:
        return default
    return v if isinstance(v, str) else str(v)


def list_param(params, key):
    v = params.get(key)
    if v is None:
        return []
    return v if isinstance(v, list) else [v]


def names_another_player(acc, params):
    """True when the request carries a "usn" that is not the session's own player. The client's
    request layer leaves "usn" out of most commands; one that does come must not name anyone
    else."""
    usn = text_param(params, "usn")
    return bool(usn) and usn != acc.get("_usn")


def int_param(params, key, default=0):
    try:
        return int(text_param(params, key, str(default)))
    except ValueError:
        return default


class ServerState:
    """Accounts by player id ("usn"), sessions by session id, and the server's tables.

    `tables` are the JSON files of the content's "_server/" folder (account defaults, the
    "notification" payload, ...), by file name without ".json".
    """

    def __init__(self, tables=None, clock=None):
        self.lock = threading.RLock()
        self.tables = tables or {}
        self._clock = clock
        self.reset()

    def reset(self):
        with self.lock:
            self.accounts = {}
            self.sessions = {}   # bsid -> usn
            self.current = {}    # usn -> the bsid of its latest login
            self.fixed_now = None
            self.ahead = 0       # seconds the running clock was moved forward

    # time ------------------------------------------------------------------------------
    def now(self):
        """Server clock in whole seconds; a test may pin it (`fixed_now`), and the host's
        clock steps move it forward (`forward`)."""
        if self.fixed_now is not None:
            return int(self.fixed_now)
        return int(self._clock() if self._clock else time.time()) + self.ahead

    def forward(self, seconds, at_least=None):
        """Moves the clock forward by `seconds`, then on to `at_least` when it still reads
        less; never back. A pinned clock stays pinned at its new reading."""
        with self.lock:
            target = self.now() + max(0, int(seconds))
            if at_least is not None:
                target = max(target, int(at_least))
            if self.fixed_now is not None:
                self.fixed_now = target
            else:
                self.ahead += target - self.now()
            return self.now()

    # tables ----------------------------------------------------------------------------
    def table(self, name, default=None):
        v = self.tables.get(name)
        return copy.deepcopy(v) if v is not None else copy.deepcopy(default)

    def table_view(self, name, default=None):
        """The table itself, not a copy, for a caller that only reads it (a command answering
        every few milliseconds, such as the shop's confirmations, reads the large catalogue)."""
        v = self.tables.get(name)
        return v if v is not None else default

    # accounts --------------------------------------------------------------------------
    def account(self, usn, create=True):
        acc = self.accounts.get(usn)
        if acc is None and create:
            acc = self.table("account", {})
            # Players the "presets" table names start with its members over the defaults.
            preset = self.table("presets", {}).get("players", {}).get(usn)
            if isinstance(preset, dict):
                acc.update(preset)
            acc["_usn"] = usn
            acc["_new"] = True
            self.accounts[usn] = acc
        return acc

    def open_session(self, usn):
        """A fresh session id for the player; an earlier session of the same player then
        answers "logged in on another device"."""
        bsid = secrets.token_hex(16)
        self.sessions[bsid] = usn
        self.current[usn] = bsid
        return bsid

    def session_account(self, params):
        bsid = text_param(params, "bsid")
        usn = self.sessions.get(bsid) if bsid else None
        if usn is None:
            raise CommandError(RESULT_SESSION_EXPIRED, "session expired")
        if self.current.get(usn) != bsid:
            raise CommandError(RESULT_OTHER_DEVICE, "logged in on another device")
        return self.account(usn)

    def expire_sessions(self, usn=None):
        """Drops the sessions of one player (or all): their next request gets 99."""
        for bsid, owner in list(self.sessions.items()):
            if usn is None or owner == usn:
                del self.sessions[bsid]
        if usn is None:
            self.current.clear()
        else:
            self.current.pop(usn, None)


def public_fields(acc):
    """The account as a reply sees it: members whose names begin with "_" are the server's."""
    return {k: copy.deepcopy(v) for k, v in acc.items() if not k.startswith("_")}


def load_tables(folder):
    """Reads every *.json of `folder` (missing folder: no tables)."""
    tables = {}
    if not folder or not os.path.isdir(folder):
        return tables
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            with open(os.path.join(folder, name), "r", encoding="utf-8") as f:
                tables[name[:-5]] = json.load(f)
    return tables


# --- commands ----------------------------------------------------------------------------

@command("notification")
def notification(state, params):
    """Game list, item catalogue and title notices; sent before login, so no session."""
    detail = state.table("notification", {})
    detail.setdefault("client-game-script", {})
    detail.setdefault("client-item-script", {})
    detail.setdefault("notifications", [])
    return detail


@command("login")
def login(state, params):
    usn = text_param(params, "usn")
    if not usn:
        return (RESULT_BAD_REQUEST, "usn missing")
    acc = state.account(usn)
    newuser = bool(acc.pop("_new", False))
    acc["_name"] = text_param(params, "katalk-name")
    acc["_mid"] = text_param(params, "mid")
    detail = public_fields(acc)
    detail["sessionid"] = state.open_session(usn)
    detail["now"] = state.now()
    detail["newuser"] = newuser
    return detail


@command("refresh", session=True)
def refresh(state, params):
    acc = state.session_account(params)
    return {"coin": acc.get("coin", 0), "cash": acc.get("cash", 0), "now": state.now()}
