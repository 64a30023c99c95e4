"""Breakout level sets: a readable grid source packed into the client's binary level file.

Source (a file named NAME.dt.grid becomes the archive member NAME.dt):

    # a comment
    level 0
    1 1 2 2 3 3 1 1 2      <- 10 rows of 9 cell values make one set; sets follow each other
    ...
    level 1
    ...

Cell values: 0 empty, 1 to 3 the blue, pink and yellow bubbles, 4 stone, 5 bomb, 6 assist
line, 7 black hole, 8 white hole (the smaller game's kpdata.dt.grid: 0 to 6 only). Rows with an odd number are shifted rows of 8 cells, so
their ninth value must be 0.

Binary (all integers signed 32-bit little-endian): a header (0), then for levels 0 to 7 the
number of sets followed by the sets, each 90 cells row after row.

The pack refuses a set the game could not play as designed: a block no chain of blocks
reaches from the top row (moving sideways or down, never through an assist block, as the game
links its field) would fall the moment the level is placed; more blocks of a kind than the
game keeps pooled would make blocks during play.
"""

import struct

ROWS, CELLS, LEVELS = 10, 9, 8
# What each game's level source may hold: its largest cell value and the blocks it keeps pooled
# by bubble type (cell value - 1). The smaller game has no holes and pools more stones and
# assist lines.
GAMES = {
    "kpdata2.dt.grid": (8, (15, 15, 15, 4, 10, 4, 2, 2, 1)),
    "kpdata.dt.grid": (6, (15, 15, 15, 5, 10, 5, 0, 0, 0)),
}
TOP, POOLS = GAMES["kpdata2.dt.grid"]
ASSIST = (6, 7, 8)


class GridError(Exception):
    pass


def game_rules(where):
    """(largest value, pools) of the game whose source file this is; the larger game's otherwise."""
    return GAMES.get(where.replace("\\", "/").rsplit("/", 1)[-1], (TOP, POOLS))


def parse(text, where="grid"):
    """[[set, ...] for levels 0..7], each set a list of 10 rows of 9 ints."""
    top = game_rules(where)[0]
    levels = [[] for _ in range(LEVELS)]
    level, rows = None, []
    for n, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if words[0] == "level":
            if rows:
                raise GridError("%s line %d: a set of level %s has %d rows" % (where, n, level, len(rows)))
            if len(words) != 2 or not words[1].isdigit() or int(words[1]) >= LEVELS:
                raise GridError("%s line %d: levels are 0 to 7" % (where, n))
            level = int(words[1])
            continue
        if level is None:
            raise GridError("%s line %d: a row before the first level" % (where, n))
        try:
            row = [int(w) for w in words]
        except ValueError:
            raise GridError("%s line %d: cells are numbers" % (where, n)) from None
        if len(row) != CELLS or any(v < 0 or v > top for v in row):
            raise GridError("%s line %d: a row is 9 values from 0 to %d" % (where, n, top))
        rows.append(row)
        if len(rows) == ROWS:
            levels[level].append(rows)
            rows = []
    if rows:
        raise GridError("%s: the last set of level %s has %d rows" % (where, level, len(rows)))
    return levels


def _below(r, i):
    """The cells of row r + 1 that touch cell i of row r (an even row has 9 cells)."""
    return (i - 1, i) if r % 2 == 0 else (i, i + 1)


def check_set(rows, where, pools=POOLS):
    for r in range(1, ROWS, 2):
        if rows[r][8]:
            raise GridError("%s: row %d has 8 cells, its ninth must be 0" % (where, r))
    for t, cap in enumerate(pools[:8]):
        count = sum(row.count(t + 1) for row in rows)
        if count > cap:
            raise GridError("%s: %d blocks of value %d, the game pools %d" % (where, count, t + 1, cap))
    solid = lambda r, i: 0 <= i < CELLS and rows[r][i] and rows[r][i] not in ASSIST
    seen = set((0, i) for i in range(CELLS) if solid(0, i))
    todo = list(seen)
    while todo:
        r, i = todo.pop()
        nexts = [(r, i - 1), (r, i + 1)] + ([(r + 1, j) for j in _below(r, i)] if r + 1 < ROWS else [])
        for cell in nexts:
            if cell not in seen and solid(*cell):
                seen.add(cell)
                todo.append(cell)
    for r in range(ROWS):
        for i in range(CELLS):
            if solid(r, i) and (r, i) not in seen:
                raise GridError("%s: the block at row %d cell %d hangs on nothing" % (where, r, i))


def build(text, where="grid"):
    """The binary level file of a grid source."""
    levels = parse(text, where)
    out = [struct.pack("<i", 0)]
    for k, sets in enumerate(levels):
        out.append(struct.pack("<i", len(sets)))
        for s, rows in enumerate(sets):
            check_set(rows, "%s level %d set %d" % (where, k, s + 1), game_rules(where)[1])
            out.append(struct.pack("<90i", *[v for row in rows for v in row]))
    return b"".join(out)
