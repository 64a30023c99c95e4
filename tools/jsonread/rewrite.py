#!/usr/bin/env python3
"""Rewrites the jsoncpp reads that can throw into the checked reader (engine/base/JsonRead.h),
in place, for the files named: x.asInt() -> jr::intOf(x) (and the other conversions),
x.isMember(k) -> jr::has(x, k), x.getMemberNames() -> jr::keys(x), x["k"] -> jr::field(x, "k")
and, for a name the file declares as a Json::Value, x[i] -> jr::at(x, i). A subscript chain
that is assigned to (a value the program builds) is left alone. It adds the include and the
`namespace jr = eng::jsonread;` alias after the last include of a file it changes.

    python3 tools/jsonread/rewrite.py Classes/popup/cFoo.cpp ...

Review the diff and build: a subscript by a text variable comes out as jr::at and wants
jr::field, and a vector that shares a JSON value's name must be put back. The source check
(tests/jsonread) then says what is left.
"""
import re, sys

IDC = re.compile(r'[A-Za-z0-9_]')
CONV = {'asInt': 'intOf', 'asUInt': 'uintOf', 'asInt64': 'int64Of', 'asUInt64': 'uint64Of',
        'asLargestInt': 'int64Of', 'asLargestUInt': 'uint64Of', 'asFloat': 'floatOf',
        'asDouble': 'doubleOf', 'asBool': 'boolOf', 'asString': 'textOf'}

def match_back(s, i):
    """s[i] is ')' or ']': index of the matching opener."""
    close = s[i]; open_ = '(' if close == ')' else '['
    depth = 0
    while i >= 0:
        c = s[i]
        if c == '"':
            i -= 1
            while i >= 0 and not (s[i] == '"' and s[i-1] != '\\'): i -= 1
        elif c == close: depth += 1
        elif c == open_:
            depth -= 1
            if depth == 0: return i
        i -= 1
    return -1

def expr_start(s, end):
    """Start of the postfix expression ending just before `end`."""
    i = end - 1
    start = end
    while i >= 0:
        c = s[i]
        if c in ')]':
            j = match_back(s, i)
            if j < 0: break
            start = j; i = j - 1
            if c == ')' and (i < 0 or not IDC.match(s[i])):
                break  # a parenthesised expression
            continue
        if IDC.match(c):
            while i >= 0 and IDC.match(s[i]): i -= 1
            start = i + 1
            if i >= 1 and s[i-1:i+1] in ('->', '::'): i -= 2; continue
            if i >= 0 and s[i] == '.': i -= 1; continue
            break
        break
    return start

def close_paren(s, i):
    """s[i] == '(' : index of matching ')'."""
    depth = 0
    while i < len(s):
        c = s[i]
        if c == '"':
            i += 1
            while i < len(s) and not (s[i] == '"' and s[i-1] != '\\'): i += 1
        elif c == '(': depth += 1
        elif c == ')':
            depth -= 1
            if depth == 0: return i
        i += 1
    return -1

def close_bracket(s, i):
    depth = 0
    while i < len(s):
        if s[i] == '"':
            i += 1
            while i < len(s) and not (s[i] == '"' and s[i-1] != '\\'): i += 1
        elif s[i] == '[': depth += 1
        elif s[i] == ']':
            depth -= 1
            if depth == 0: return i
        i += 1
    return -1

def is_write(s, open_):
    i = open_
    while i < len(s) and s[i] == '[':
        j = close_bracket(s, i)
        if j < 0: return False
        i = j + 1
        while i < len(s) and s[i] == ' ': i += 1
    if s[i:i+1] == '=' and s[i:i+2] != '==': return True
    return s.startswith('.append(', i)

def rewrite_line(s, names):
    changed = True
    guard = 0
    while changed and guard < 50:
        changed = False; guard += 1
        # accessor calls
        for m in re.finditer(r'(\.|->)(asInt|asUInt|asInt64|asUInt64|asLargestInt|asLargestUInt|asFloat|asDouble|asBool|asString|isMember|getMemberNames)\(', s):
            st = expr_start(s, m.start())
            if st == m.start(): continue
            e = s[st:m.start()]
            if m.group(1) == '->': e = '*' + e
            p = close_paren(s, m.end() - 1)
            args = s[m.end():p]
            name = m.group(2)
            if name == 'isMember': rep = f'jr::has({e}, {args})'
            elif name == 'getMemberNames': rep = f'jr::keys({e})'
            else:
                if args.strip(): continue
                rep = f'jr::{CONV[name]}({e})'
            s = s[:st] + rep + s[p+1:]
            changed = True
            break
        if changed: continue
        # literal subscripts and subscripts of Json names
        for m in re.finditer(r'\[', s):
            o = m.start()
            st = expr_start(s, o)
            if st == o: continue
            e = s[st:o]
            j = close_bracket(s, o)
            if j < 0: continue
            idx = s[o+1:j]
            lit = re.fullmatch(r'\s*"[^"]*"\s*', idx) is not None
            base = re.match(r'[A-Za-z_]\w*', e)
            named = base is not None and base.group(0) == e and e in names
            if not (lit or named): continue
            if is_write(s, o): continue
            # keep a write further down the chain: x["a"]["b"] = ...
            rep = f'jr::field({e}, {idx.strip()})' if lit else f'jr::at({e}, {idx.strip()})'
            s = s[:st] + rep + s[j+1:]
            changed = True
            break
    return s

def main():
    for path in sys.argv[1:]:
        src = open(path).read().split('\n')
        names = set()
        for line in src:
            for m in re.finditer(r'Json::Value\s*(?:const\s*)?&?\s*(\w+)\s*[;=,)(:]', line):
                names.add(m.group(1))
        names.discard('const')
        out = []
        for line in src:
            if line.lstrip().startswith('//'):
                out.append(line); continue
            out.append(rewrite_line(line, names))
        text = '\n'.join(out)
        if text != '\n'.join(src):
            if 'engine/base/JsonRead.h' not in text:
                # after the last #include
                lines = text.split('\n')
                last = max(i for i, l in enumerate(lines) if l.startswith('#include'))
                lines.insert(last + 1, '#include "engine/base/JsonRead.h"')
                text = '\n'.join(lines)
            if 'namespace jr = eng::jsonread;' not in text:
                lines = text.split('\n')
                last = max(i for i, l in enumerate(lines) if l.startswith('#include'))
                lines.insert(last + 1, '\nnamespace jr = eng::jsonread;')
                text = '\n'.join(lines)
            open(path, 'w').write(text)
            print('rewrote', path)

main()
