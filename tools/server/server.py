#!/usr/bin/env python3
"""Local stand-in for the game server and the content server.

One HTTP server on 127.0.0.1 does both jobs:
  * content: GET (or POST) of any file under --content, the folder tools/pack/pack.py
    builds from data/.  Files the pack marks as templates (the configuration) get the
    token "@SERVER@" replaced by this server's own address as they are served, so the
    content can be packed once and served on whatever free port a test picks.
  * game commands: POST /game/<cmd> (also /game-<version>/<cmd>, the form the client
    builds from the address it is given) with the form body "ep=<escaped cipher text>".
    The parameters are deciphered and handed to the handler table of handlers.py; the
    reply JSON is enciphered, optionally in the compressed "z" form.
  * control: /_control/... (from 127.0.0.1 only): fault switches, the request log,
    reset, settings and accounts, so tests can steer the server while it runs.

Every request except control requests is logged as one JSON line; secrets among the
parameters are masked.  Standard library only.
"""

import argparse
import json
import os
import re
import signal
import socket
import struct
import sys
import threading
import time
import traceback
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cipher as cipher_mod  # noqa: E402
import faults as faults_mod  # noqa: E402
import handlers  # noqa: E402
import login_token  # noqa: E402
import texts  # noqa: E402

GAME_PATH = re.compile(r"^/game(?:-[^/]*)?/(.+)$")
CONTROL_PREFIX = "/_control/"
SERVER_FOLDER = "_server"
TEMPLATE_TOKEN = b"@SERVER@"
MAX_BODY = 16 * 1024 * 1024
LOCAL_ADDRESSES = ("127.0.0.1", "::1", "::ffff:127.0.0.1")
COMPRESS_MODES = ("never", "command", "always")
# The scenarios of commands/patch_faults.py that the "patchfault" setting can point config.bin at.
PATCH_FAULTS = ("plain", "badhash", "upperhash", "brokenzip", "climbzip", "bombzip", "ownfiles", "hollow")

# Parameter keys whose values never reach the log; compared in lower case.  Keys ending in
# "token", "secret" or "password" are masked as well.
SECRET_KEYS = {"bsid", "sessionid", "session", "token", "accesstoken", "access_token",
               "refreshtoken", "refresh_token", "logintoken", "password", "passwd", "secret"}
MASK = "***"


def is_secret_key(key):
    k = key.lower()
    return k in SECRET_KEYS or k.endswith(("token", "secret", "password"))


def mask_secrets(value):
    if isinstance(value, dict):
        return {k: (MASK if is_secret_key(k) and v not in (None, "") else mask_secrets(v))
                for k, v in value.items()}
    if isinstance(value, list):
        return [mask_secrets(v) for v in value]
    return value


class RequestLog:
    """The JSON lines of the run, in memory (for /_control/log) and in the log file."""

    def __init__(self, path):
        self._lock = threading.Lock()
        self._lines = []
        self._file = None
        if path:
            # The log may hold player data: readable by its owner only.
            fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
            self._file = os.fdopen(fd, "w", encoding="utf-8")

    def write(self, entry):
        line = json.dumps(entry, ensure_ascii=False, sort_keys=False)
        with self._lock:
            self._lines.append(line)
            if self._file:
                self._file.write(line + "\n")
                self._file.flush()

    def lines(self, since=0):
        with self._lock:
            return self._lines[since:]

    def clear(self):
        with self._lock:
            self._lines = []

    def close(self):
        with self._lock:
            if self._file:
                self._file.close()
                self._file = None


class StandInServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port, content, cipher, scramble_word, log, compress="command",
                 fixed_now=None, quiet=False):
        super().__init__(("127.0.0.1", port), RequestHandler)
        self.content = os.path.realpath(content)
        self.cipher = cipher
        self.scramble_word = scramble_word
        self.log = log
        self.faults = faults_mod.FaultBoard()
        self.quiet = quiet
        self.start_compress = compress
        self.start_now = fixed_now
        self.state = handlers.ServerState()
        # Handlers that hand out addresses of this server (notice pages) read it here.
        self.state.base_url = self.base_url
        self.reset()

    @property
    def port(self):
        return self.server_address[1]

    @property
    def base_url(self):
        return "http://127.0.0.1:%d" % self.port

    def reset(self):
        """Back to the state at start: tables reread, accounts, sessions, faults and the
        in-memory log emptied."""
        self.compress = self.start_compress
        self.patch_fault = None
        self.templates = self._read_manifest().get("templates", {})
        self.state.tables = handlers.load_tables(
            os.path.join(self.content, SERVER_FOLDER, "tables"))
        self.state.reset()
        self.state.fixed_now = self.start_now
        self.faults.clear()
        self.log.clear()

    def _read_manifest(self):
        path = os.path.join(self.content, SERVER_FOLDER, "manifest.json")
        try:
            with open(path, "r", encoding="utf-8") as f:
                doc = json.load(f)
            return doc if isinstance(doc, dict) else {}
        except FileNotFoundError:
            return {}


def content_path(root, url_path):
    """The file under `root` that a URL path names, or (None, status) when it must not be
    served: 400 for a path that tries to leave the folder, 404 for the server's own files."""
    try:
        rel = urllib.parse.unquote_to_bytes(url_path).decode("utf-8")
    except UnicodeDecodeError:
        return None, 400
    if not rel.startswith("/"):
        return None, 400
    rel = rel[1:]
    if ("\\" in rel or "\0" in rel or rel.startswith("/")
            or any(seg == ".." for seg in rel.split("/"))):
        return None, 400
    if rel.split("/", 1)[0] == SERVER_FOLDER:
        return None, 404
    full = os.path.realpath(os.path.join(root, rel))
    if full != root and not full.startswith(root + os.sep):
        return None, 400
    return (full, rel), 200


class RequestHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "StandIn/1"
    # A reply goes out as written (its headers, then its body), not held back for the client's
    # acknowledgement of the part before: on a kept-alive connection that wait is most of the
    # time a short reply takes.
    disable_nagle_algorithm = True

    # --- plumbing -----------------------------------------------------------------------
    def log_message(self, fmt, *args):
        if not self.server.quiet:
            sys.stderr.write("server: " + (fmt % args) + "\n")

    def _read_body(self):
        length = self.headers.get("Content-Length")
        if length is None:
            return b""
        try:
            n = int(length)
        except ValueError:
            n = -1
        if n < 0 or n > MAX_BODY:
            self._send(413, b"body too large\n", "text/plain")
            return None
        return self.rfile.read(n)

    def _send(self, status, body, ctype="application/octet-stream", head=False):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def _drop(self):
        # Close without a byte of reply: the client sees the connection end.
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def _send_cut(self, status, body, ctype):
        # The whole length announced and half the body sent, then a reset (no lingering, so
        # the close is an RST): the client's transfer fails partway through the body.
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[:len(body) // 2])
        self.close_connection = True
        try:
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        except OSError:
            pass

    def _send_announcing(self, status, body, length, ctype):
        # A Content-Length that is not the body's: the whole body is written, then the
        # connection closes, so the surplus never reaches the client's next reply.
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(length))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        try:
            self.wfile.write(body)
        except OSError:
            pass

    def _noisy_reply(self, text):
        # The compressed form with its zlib stream damaged in the middle: it deciphers, and
        # inflating it fails (or its check value does not match).
        stream = bytearray(zlib.compress(text))
        middle = len(stream) // 2
        for i in range(max(2, middle - 4), min(len(stream), middle + 4)):
            stream[i] ^= 0xA5
        return b"z%08x" % len(text) + self.server.cipher.encrypt(bytes(stream)).encode("ascii")

    def do_GET(self):
        self._dispatch("GET")

    def do_HEAD(self):
        self._dispatch("HEAD")

    def do_POST(self):
        self._dispatch("POST")

    def _dispatch(self, method):
        split = urllib.parse.urlsplit(self.path)
        path = split.path
        body = b""
        if method == "POST":
            body = self._read_body()
            if body is None:
                return
        if path.startswith(CONTROL_PREFIX):
            self._control(method, path[len(CONTROL_PREFIX):], split.query, body)
            return
        m = GAME_PATH.match(path)
        if m and method == "POST":
            self._game(path, urllib.parse.unquote(m.group(1)), body)
        else:
            self._static(method, path, body)

    # --- faults -------------------------------------------------------------------------
    def _apply_delay(self, delay_ms):
        if delay_ms > 0:
            time.sleep(delay_ms / 1000.0)

    def _garbage_body(self, form, is_game):
        srv = self.server
        if not is_game:
            return os.urandom(64)
        if form == "json":
            return cipher_mod.encode_reply(srv.cipher, b"<html>not json</html>")
        if form == "inflate":
            return b"z%08x" % 100 + srv.cipher.encrypt(b"not a zlib stream").encode("ascii")
        if form == "noresult":
            return cipher_mod.encode_reply(srv.cipher, b'{"detail":{}}')
        return b"<html>garbage</html>"

    def _apply_outcome(self, fault, entry, is_game):
        """Sends the fault's reply; False when the fault is not one that replaces it."""
        entry["fault"] = fault.kind
        if fault.kind == "drop":
            entry["status"] = None
            self.server.log.write(entry)
            self._drop()
            return True
        if fault.kind == "status":
            entry["status"] = fault.value
            self.server.log.write(entry)
            self._send(fault.value, b"fault injected\n", "text/plain")
            return True
        if fault.kind == "garbage":
            entry["status"] = 200
            self.server.log.write(entry)
            self._send(200, self._garbage_body(fault.value, is_game), "text/plain")
            return True
        return False

    # --- game commands ------------------------------------------------------------------
    def _decode_params(self, body):
        """The request's parameters, or raises ValueError with the reason."""
        ep = None
        for field in body.split(b"&"):
            if field.startswith(b"ep="):
                ep = field[3:]
                break
        if ep is None:
            raise ValueError('no "ep" field')
        text = urllib.parse.unquote_to_bytes(ep)
        try:
            plain = self.server.cipher.decrypt(text)
        except cipher_mod.CipherError as e:
            raise ValueError(str(e)) from None
        plain = plain.split(b"\0", 1)[0]
        try:
            params = json.loads(plain.decode("utf-8"))
        except (UnicodeDecodeError, ValueError):
            raise ValueError("parameters are not JSON") from None
        if params is None:
            params = {}
        if not isinstance(params, dict):
            raise ValueError("parameters are not a JSON object")
        return params

    def _game(self, path, cmd, body):
        srv = self.server
        entry = {"path": path, "raw": body.decode("utf-8", "replace"), "cmd": cmd,
                 "params": None, "method": "POST"}
        try:
            params = self._decode_params(body)
        except ValueError as e:
            params = None
            entry["error"] = str(e)
        if params is not None:
            entry["params"] = mask_secrets(params)

        delay, fault, edits = srv.faults.take(path, cmd)
        self._apply_delay(delay)
        if delay:
            entry["delay"] = delay
        if fault is not None and self._apply_outcome(fault, entry, True):
            return

        info = handlers.HANDLERS.get(cmd)
        if fault is not None and fault.kind == "result":
            entry["fault"] = "result"
            reply = handlers.Reply(result=fault.value, errormessage=(
                fault.message if fault.message is not None
                else "fault injected: result %d" % fault.value))
        elif params is None:
            reply = handlers.Reply(result=handlers.RESULT_BAD_REQUEST,
                                   errormessage="bad request: " + entry["error"])
        elif info is None:
            reply = handlers.Reply(result=handlers.RESULT_UNKNOWN_COMMAND,
                                   errormessage="unknown command: " + cmd)
        else:
            reply = self._run_handler(info, params)

        # The switch forces a form either way; between, the handler's or command's choice.
        if srv.compress == "never":
            compress = False
        elif srv.compress == "always":
            compress = True
        elif reply.compress is not None:
            compress = bool(reply.compress)
        else:
            compress = bool(info and info.compress)
        root = reply.root()
        if any([f.edit(root) for f in edits]):
            entry["fault"] = "key"
        damage = fault.kind if fault is not None and fault.kind in faults_mod.DAMAGING else None
        # Every reply carries the server's clock and an error text, as the client reads them.
        root.setdefault("now", srv.state.now())
        root.setdefault("errormessage", "")
        text = json.dumps(root, ensure_ascii=False).encode("utf-8")
        if damage == "noise":
            out = self._noisy_reply(text)
            compress = True
        else:
            out = cipher_mod.encode_reply(srv.cipher, text, compress=compress)
        entry["status"] = 200
        entry["result"] = reply.result
        if compress:
            entry["compressed"] = True
        if damage:
            entry["fault"] = damage
            srv.log.write(entry)
            ctype = "text/plain; charset=us-ascii"
            if damage == "cut":
                self._send_cut(200, out, ctype)
            elif damage == "short":
                self._send(200, out[:max(0, len(out) - fault.value)], ctype)
            elif damage == "length":
                self._send_announcing(200, out, max(0, len(out) - fault.value), ctype)
            else:
                self._send(200, out, ctype)
            return
        srv.log.write(entry)
        self._send(200, out, "text/plain; charset=us-ascii")

    def _run_handler(self, info, params):
        state = self.server.state
        with state.lock:
            try:
                if info.session:
                    state.session_account(params)
                return texts.localize_reply(state, handlers.as_reply(info.func(state, params)), params)
            except handlers.CommandError as e:
                return texts.localize_reply(state, handlers.Reply(result=e.result, errormessage=e.message), params)
            except Exception:
                traceback.print_exc(file=sys.stderr)
                return handlers.Reply(result=handlers.RESULT_SERVER_ERROR,
                                      errormessage="server error in " + info.name)

    # --- static content -----------------------------------------------------------------
    def _static(self, method, path, body):
        srv = self.server
        entry = {"path": path, "raw": body.decode("utf-8", "replace"), "cmd": None,
                 "params": None, "method": method}
        delay, fault, _ = srv.faults.take(path, None)
        self._apply_delay(delay)
        if delay:
            entry["delay"] = delay
        served = handlers.aliased_path(path)
        if served is None:
            provider = handlers.content_provider(path)
            if provider is not None:
                self._provided(method, path, provider, fault, entry)
                return
            served = path
        found, status = content_path(srv.content, served)
        if found is None:
            entry["status"] = status
            srv.log.write(entry)
            self._send(status, b"refused\n" if status == 400 else b"not found\n",
                       "text/plain", head=(method == "HEAD"))
            return
        full, rel = found
        if fault is not None and self._apply_outcome(fault, entry, False):
            return
        try:
            with open(full, "rb") as f:
                data = f.read()
        except (IsADirectoryError, FileNotFoundError, NotADirectoryError):
            entry["status"] = 404
            srv.log.write(entry)
            self._send(404, b"not found\n", "text/plain", head=(method == "HEAD"))
            return
        tpl = srv.templates.get(rel)
        if isinstance(tpl, dict):
            data = self._expand(data, bool(tpl.get("scrambled")), rel)
        entry["status"] = 200
        srv.log.write(entry)
        ctype = "application/json" if rel.endswith(".json") else "application/octet-stream"
        self._send(200, data, ctype, head=(method == "HEAD"))

    def _provided(self, method, path, provider, fault, entry):
        """A path that a content provider of a command module answers (see handlers.content)."""
        srv = self.server
        if fault is not None and self._apply_outcome(fault, entry, False):
            return
        prefix, func = provider
        try:
            rel = urllib.parse.unquote_to_bytes(path[len(prefix):]).decode("utf-8")
            data = func(srv.content, rel)
        except UnicodeDecodeError:
            data = None
        except Exception:
            traceback.print_exc(file=sys.stderr)
            data = None
        entry["status"] = 200 if data is not None else 404
        srv.log.write(entry)
        if data is None:
            self._send(404, b"not found\n", "text/plain", head=(method == "HEAD"))
            return
        ctype = "application/json" if path.endswith(".json") else "application/octet-stream"
        self._send(200, data, ctype, head=(method == "HEAD"))

    def _expand(self, data, scrambled, rel=""):
        srv = self.server
        base = srv.base_url.encode("ascii")

        def fill(text):
            if rel == "config.bin" and srv.patch_fault:
                # The patch address alone moves to the fault's; everything else stays.
                text = text.replace(b'"' + TEMPLATE_TOKEN + b'/"',
                                    b'"' + TEMPLATE_TOKEN + b"/_patchfault/" +
                                    srv.patch_fault.encode("ascii") + b'/"')
            return text.replace(TEMPLATE_TOKEN, base)
        if scrambled:
            plain = cipher_mod.scramble(data, srv.scramble_word)
            return cipher_mod.scramble(fill(plain), srv.scramble_word)
        return fill(data)

    # --- control ------------------------------------------------------------------------
    def _json(self, status, obj):
        self._send(status, (json.dumps(obj, ensure_ascii=False) + "\n").encode("utf-8"),
                   "application/json")

    def _control(self, method, name, query, body):
        if self.client_address[0] not in LOCAL_ADDRESSES:
            self._json(403, {"error": "control paths answer 127.0.0.1 only"})
            return
        srv = self.server
        q = urllib.parse.parse_qs(query)
        try:
            doc = json.loads(body.decode("utf-8")) if body.strip() else None
        except (UnicodeDecodeError, ValueError):
            self._json(400, {"error": "body is not JSON"})
            return
        try:
            if name == "ping" and method == "GET":
                self._json(200, {"ok": True, "port": srv.port})
            elif name == "log" and method == "GET":
                since = int(q.get("since", ["0"])[0])
                lines = srv.log.lines(max(since, 0))
                self._send(200, "".join(l + "\n" for l in lines).encode("utf-8"),
                           "application/x-ndjson")
            elif name == "fault" and method == "GET":
                self._json(200, {"faults": srv.faults.list()})
            elif name == "fault" and method == "POST":
                if isinstance(doc, dict) and doc.get("clear"):
                    srv.faults.clear()
                else:
                    items = doc if isinstance(doc, list) else [doc]
                    new = [faults_mod.Fault.from_json(d) for d in items]
                    for f in new:
                        srv.faults.add(f)
                self._json(200, {"faults": srv.faults.list()})
            elif name == "reset" and method == "POST":
                with srv.state.lock:
                    srv.reset()
                self._json(200, {"ok": True})
            elif name == "settings" and method == "POST":
                self._settings(doc)
            elif name == "clock":
                self._clock(method, doc)
            elif name == "account":
                self._account(method, q, doc)
            elif name == "token" and method == "GET":
                # For tests that stand in for the platform: the token it would give the player.
                usn = q.get("usn", [""])[0]
                if not usn:
                    raise ValueError("usn missing")
                self._json(200, {"usn": usn, "token": login_token.issue(usn)})
            elif name == "shutdown" and method == "POST":
                self._json(200, {"ok": True})
                threading.Thread(target=srv.shutdown, daemon=True).start()
            else:
                self._json(404, {"error": "no control %s %s" % (method, name)})
        except (faults_mod.FaultError, ValueError, TypeError) as e:
            self._json(400, {"error": str(e)})

    def _settings(self, doc):
        srv = self.server
        if not isinstance(doc, dict):
            raise ValueError("settings are a JSON object")
        if "compress" in doc:
            if doc["compress"] not in COMPRESS_MODES:
                raise ValueError("compress is one of " + ", ".join(COMPRESS_MODES))
            srv.compress = doc["compress"]
        if "now" in doc:
            now = doc["now"]
            if now is not None and (isinstance(now, bool) or not isinstance(now, int)):
                raise ValueError("now is a whole number of seconds or null")
            with srv.state.lock:
                srv.state.fixed_now = now
        if "patchfault" in doc:
            pf = doc["patchfault"]
            if pf is not None and pf not in PATCH_FAULTS:
                raise ValueError("patchfault is null or one of " + ", ".join(PATCH_FAULTS))
            srv.patch_fault = pf
        self._json(200, {"compress": srv.compress, "now": srv.state.fixed_now, "patchfault": srv.patch_fault})

    def _clock(self, method, doc):
        """GET: the clock's reading. POST {"forward": S, "atLeast": T}: the clock moves S
        seconds forward, then on to T when it still reads less (the host sends the device's
        reading, so a run's two clocks agree after each of its clock steps)."""
        state = self.server.state
        if method == "POST":
            if not isinstance(doc, dict):
                raise ValueError('POST a JSON object with "forward" and/or "atLeast"')
            values = {}
            for key in ("forward", "atLeast"):
                v = doc.get(key)
                if v is not None and (isinstance(v, bool) or not isinstance(v, int) or v < 0):
                    raise ValueError("%s is a whole number of seconds, 0 or more" % key)
                values[key] = v
            state.forward(values["forward"] or 0, values["atLeast"])
        elif method != "GET":
            raise ValueError("clock answers GET and POST")
        with state.lock:
            self._json(200, {"now": state.now(), "pinned": state.fixed_now is not None})

    def _account(self, method, q, doc):
        state = self.server.state
        if method == "GET":
            usn = q.get("usn", [""])[0]
            with state.lock:
                acc = state.account(usn, create=False)
                self._json(200 if acc is not None else 404,
                           {"usn": usn, "account": handlers.public_fields(acc) if acc else None})
            return
        if method != "POST" or not isinstance(doc, dict) or not isinstance(doc.get("usn"), str):
            raise ValueError('POST a JSON object with "usn"')
        usn = doc["usn"]
        with state.lock:
            acc = state.account(usn)
            changes = doc.get("set", {})
            if not isinstance(changes, dict):
                raise ValueError('"set" is a JSON object')
            acc.update({k: v for k, v in changes.items() if not k.startswith("_")})
            if doc.get("expire"):
                state.expire_sessions(usn)
            self._json(200, {"usn": usn, "account": handlers.public_fields(acc)})


def write_port_file(path, port):
    tmp = "%s.tmp.%d" % (path, os.getpid())
    with open(tmp, "w", encoding="ascii") as f:
        f.write("%d\n" % port)
    os.replace(tmp, path)


def main(argv=None):
    ap = argparse.ArgumentParser(description="Local stand-in game and content server.")
    ap.add_argument("--content", required=True, help="folder built by tools/pack/pack.py")
    ap.add_argument("--port", type=int, default=0, help="port on 127.0.0.1; 0 picks a free one")
    ap.add_argument("--port-file", help="file that receives the port once listening")
    ap.add_argument("--log", help="file for the JSON lines of the requests")
    ap.add_argument("--keys", help="key file (default: data/keys/keys.json of the repository)")
    ap.add_argument("--scramble-word", help="scrambling word in hex, overriding the key file")
    ap.add_argument("--fault", action="append", default=[],
                    help="kind=value,count=N[,cmd=NAME][,path=PREFIX][,message=TEXT]; repeatable")
    ap.add_argument("--compress", choices=COMPRESS_MODES, default="command",
                    help='"z" replies: never, per command (default) or always')
    ap.add_argument("--now", type=int, help="pin the server clock to these seconds")
    ap.add_argument("--quiet", action="store_true", help="no access lines on stderr")
    args = ap.parse_args(argv)

    if not os.path.isdir(args.content):
        ap.error("content folder %s does not exist" % args.content)
    try:
        key, word = cipher_mod.load_keys(args.keys)
        if args.scramble_word:
            word = cipher_mod.parse_scramble_word(args.scramble_word)
        fault_list = [faults_mod.Fault.parse(s) for s in args.fault]
    except (cipher_mod.CipherError, faults_mod.FaultError) as e:
        ap.error(str(e))

    handlers.load_command_modules()
    log = RequestLog(args.log)
    srv = StandInServer(args.port, args.content, cipher_mod.PacketCipher(key), word, log,
                        compress=args.compress, fixed_now=args.now, quiet=args.quiet)
    for f in fault_list:
        srv.faults.add(f)

    def stop(signum, frame):
        threading.Thread(target=srv.shutdown, daemon=True).start()
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    if args.port_file:
        write_port_file(args.port_file, srv.port)
    sys.stderr.write("server: listening on %s\n" % srv.base_url)
    sys.stderr.flush()
    try:
        srv.serve_forever(poll_interval=0.2)
    finally:
        srv.server_close()
        log.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
