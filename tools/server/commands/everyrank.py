"""The stand-in server's "every/game/paging": one page of the all-player ranking of a game.

"game" (1 to 40), "page_num" (from 1) and "my_rank" (1: the player's own row of last week is
wanted). The rows are the account's "everyRank" page ("everyRankScoreList"), PAGE_SIZE to a
page; "hasNextPage" tells whether more follow. A game outside 1 to 40 or a page below 1 answers
RESULT_BAD_PAGE."""

from handlers import CommandError, command, int_param

RESULT_BAD_PAGE = 400
PAGE_SIZE = 20


@command("every/game/paging", session=True)
def every_game_paging(state, params):
    acc = state.session_account(params)
    game = int_param(params, "game", 0)
    page = int_param(params, "page_num", 0)
    if not 1 <= game <= 40 or page < 1:
        raise CommandError(RESULT_BAD_PAGE, "no such ranking page")
    source = acc.get("everyRank") if isinstance(acc.get("everyRank"), dict) else {}
    rows = source.get("everyRankScoreList") if isinstance(source.get("everyRankScoreList"), list) else []
    first = (page - 1) * PAGE_SIZE
    detail = {"game": game, "currentPage": page, "everyRankScoreList": rows[first:first + PAGE_SIZE],
              "hasNextPage": len(rows) > first + PAGE_SIZE, "now": state.now()}
    if int_param(params, "my_rank", 0) == 1 and "my-before-yearweek-score" in source:
        detail["my-before-yearweek-score"] = source["my-before-yearweek-score"]
    return detail
