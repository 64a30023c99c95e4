"""Fault switches: what the next N matching replies do instead of answering normally.

A fault is {kind, value, count, cmd, path, message}:
  status=CODE     HTTP status CODE with a short plain body
  result=CODE     a well-formed reply whose "result" is CODE (99, 98, 500, ...); game commands only
  drop            the connection is closed without any reply
  cut             the command runs as usual (the account changes), but its reply is cut: the
                  headers announce the whole body, half of it goes out, then the connection is
                  reset (the client's transfer fails: a lost reply of a command that ran);
                  game commands only
  short=N         the command runs as usual, but its reply goes out N bytes short (default
                  10), with a Content-Length that matches what is sent: the transfer
                  succeeds and the body cannot be read; game commands only
  length=N        the command runs as usual and its whole reply goes out, but the headers
                  announce N bytes fewer (default 10) and the connection closes after it:
                  the client reads the announced length, a body cut short; game commands only
  noise           the command runs as usual, but its reply goes out in the compressed "z"
                  form with noise bytes in the middle of the zlib stream: it deciphers but
                  does not inflate; game commands only
  garbage=FORM    a body the client cannot use; FORM says how it fails on the client:
                  "cipher" (cannot be deciphered, -4), "json" (deciphers to non-JSON, -3),
                  "inflate" (compressed form that does not inflate, -5), "noresult" (JSON
                  without "result", -1); on a static file any form gives noise bytes
  delay=MS        the reply is held back MS milliseconds, then sent normally (or with
                  another fault that applies to the same reply)
  key=NAME        the command runs as usual, but its reply's "detail" goes out without the
                  member NAME, or with NAME set to the fault's "set" value (any JSON: a
                  wrong type, a number out of range); game commands only
Scope: without cmd/path a fault applies to game commands; cmd=NAME narrows it to one
command; path=PREFIX applies it to every request whose path starts with PREFIX (static
files included).  count is the number of replies it applies to (default 1; -1: until
cleared).

Of the outcome faults (all but delay and key), the one set first applies; every matching
delay applies as well, and every matching key fault when the handler's own reply goes out
(whole, or damaged by cut, short, length or noise).  Only the faults that applied use up one of their count.
"""

import json
import threading

KINDS = ("status", "result", "drop", "garbage", "delay", "key", "cut", "short", "length", "noise")
# Outcome faults that let the command run and damage its reply on the way out.
DAMAGING = ("cut", "short", "length", "noise")
# Outcome faults that answer in the handler's place: the command is not run.
REPLACING = ("status", "result", "drop", "garbage")
FIELDS = ("count", "cmd", "path", "message", "set")

# A key fault without "set" removes the member; None cannot stand for that, since null is
# a wrong type worth sending too.
REMOVE = object()
GARBAGE_FORMS = ("cipher", "json", "inflate", "noresult")


class FaultError(ValueError):
    pass


class Fault:
    def __init__(self, kind, value=None, count=1, cmd=None, path=None, message=None, set=REMOVE):
        if kind not in KINDS:
            raise FaultError("unknown fault kind %r (one of %s)" % (kind, ", ".join(KINDS)))
        try:
            count = int(count)
        except (TypeError, ValueError):
            raise FaultError("count must be a number") from None
        if count == 0 or count < -1:
            raise FaultError("count must be positive, or -1 for no limit")
        if kind in ("status", "result", "delay"):
            if value is None or value == "":
                raise FaultError("fault %s needs a value" % kind)
            try:
                value = int(value)
            except (TypeError, ValueError):
                raise FaultError("fault %s needs a number" % kind) from None
            if kind == "status" and not 100 <= value <= 599:
                raise FaultError("status must be 100 to 599")
            if kind == "delay" and not 0 <= value <= 600000:
                raise FaultError("delay must be 0 to 600000 ms")
        elif kind in ("short", "length"):
            if value is None or value == "":
                value = 10
            try:
                value = int(value)
            except (TypeError, ValueError):
                raise FaultError("fault %s needs a number of bytes" % kind) from None
            if not 1 <= value <= 1000000:
                raise FaultError("fault %s takes 1 to 1000000 bytes" % kind)
        elif kind == "garbage":
            value = value or "cipher"
            if value not in GARBAGE_FORMS:
                raise FaultError("garbage form must be one of %s" % ", ".join(GARBAGE_FORMS))
        elif kind == "key":
            if not isinstance(value, str) or not value:
                raise FaultError("fault key needs the name of a reply member")
        else:
            value = None
        if set is not REMOVE and kind != "key":
            raise FaultError("set belongs to a key fault")
        if cmd is not None and not isinstance(cmd, str):
            raise FaultError("cmd must be text")
        if path is not None and (not isinstance(path, str) or not path.startswith("/")):
            raise FaultError("path must be text starting with /")
        if message is not None and not isinstance(message, str):
            raise FaultError("message must be text")
        self.kind = kind
        self.value = value
        self.count = count
        self.cmd = cmd
        self.path = path
        self.message = message
        self.set = set

    def matches(self, path, cmd):
        if self.path is not None:
            if not path.startswith(self.path):
                return False
            return self.cmd is None or self.cmd == cmd
        if cmd is None:
            return False
        return self.cmd is None or self.cmd == cmd

    def edit(self, root):
        """Removes or replaces the member in the reply's detail; True when it was there."""
        detail = root.get("detail")
        if not isinstance(detail, dict) or self.value not in detail:
            return False
        # A handler may hand back a dict it keeps (an account's): damage a copy only.
        detail = root["detail"] = dict(detail)
        if self.set is REMOVE:
            del detail[self.value]
        else:
            detail[self.value] = self.set
        return True

    def to_json(self):
        d = {"kind": self.kind, "count": self.count}
        for k in ("value", "cmd", "path", "message"):
            v = getattr(self, k)
            if v is not None:
                d[k] = v
        if self.set is not REMOVE:
            d["set"] = self.set
        return d

    @classmethod
    def from_json(cls, obj):
        if not isinstance(obj, dict):
            raise FaultError("a fault is a JSON object")
        allowed = {"kind", "value"} | set(FIELDS)
        extra = set(obj) - allowed
        if extra:
            raise FaultError("unknown fault keys: %s" % ", ".join(sorted(extra)))
        if "kind" not in obj:
            raise FaultError("fault kind missing")
        return cls(obj["kind"], obj.get("value"), obj.get("count", 1), obj.get("cmd"),
                   obj.get("path"), obj.get("message"), obj.get("set", REMOVE))

    @classmethod
    def parse(cls, spec):
        """Command-line form: "result=99,count=2[,cmd=login][,path=/x][,message=text]";
        "drop", "cut", "short", "length", "noise" and "garbage" may stand alone; "key=cash[,set=JSON]" (a JSON value without
        commas, e.g. set=-1 or set="12")."""
        fields = {}
        kind = None
        for part in spec.split(","):
            part = part.strip()
            if not part:
                continue
            name, sep, value = part.partition("=")
            name = name.strip()
            if name in KINDS:
                if kind is not None:
                    raise FaultError("one fault kind per --fault")
                kind = name
                fields["value"] = value if sep else None
            elif name in FIELDS:
                if not sep:
                    raise FaultError("%s needs a value" % name)
                if name == "set":
                    try:
                        value = json.loads(value)
                    except ValueError:
                        raise FaultError("set needs a JSON value") from None
                fields[name] = value
            else:
                raise FaultError("unknown fault field %r" % name)
        if kind is None:
            raise FaultError("fault kind missing in %r" % spec)
        return cls(kind, fields.get("value"), fields.get("count", 1), fields.get("cmd"),
                   fields.get("path"), fields.get("message"), fields.get("set", REMOVE))


class FaultBoard:
    """The active faults, shared by the request threads."""

    def __init__(self):
        self._lock = threading.Lock()
        self._faults = []

    def add(self, fault):
        with self._lock:
            self._faults.append(fault)

    def clear(self):
        with self._lock:
            self._faults = []

    def list(self):
        with self._lock:
            return [f.to_json() for f in self._faults]

    def take(self, path, cmd):
        """The faults that apply to this reply: (delay in ms, the outcome fault or None, the
        key faults to apply to the handler's reply)."""
        delay = 0
        outcome = None
        edits = []
        with self._lock:
            used = []
            for f in self._faults:
                if not f.matches(path, cmd):
                    continue
                if (f.kind in ("result", "key") or f.kind in DAMAGING) and cmd is None:
                    continue
                if f.kind == "delay":
                    delay += f.value
                    used.append(f)
                elif f.kind == "key":
                    edits.append(f)
                elif outcome is None:
                    outcome = f
                    used.append(f)
            # A reply that a fault replaces carries no handler detail to damage.
            if outcome is None or outcome.kind not in REPLACING:
                used += edits
            else:
                edits = []
            for f in used:
                if f.count > 0:
                    f.count -= 1
            self._faults = [f for f in self._faults if f.count != 0]
        return delay, outcome, edits
