"""Draws the plots of a balance run from its levels.jsonl (see `delvon balance`).

    balance_plots.py LEVELS_JSONL OUT_FOLDER

Writes into OUT_FOLDER:
  progress.png    coins held and island level over the levels: median and the 10-90 % band
  endings.png     how the levels ended, stacked per level
  length.png      seconds of play of won and lost levels, per level (median and band) and in all
  upgrades.png    power, energy and offline upgrade levels over the levels (median and band)
  nights.png      the share of levels won by night and by day, per level and in all
  catches.png     seconds from the start of a chase to the catch, caught digging or not
"""
import json
import os
import statistics
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ENDINGS = [("all_dug", "island cleared", "#3a9d3a"), ("time_up", "time up", "#e0a030"),
           ("out_of_energy", "out of energy", "#6a6ad0"), ("caught", "caught", "#c03030")]


def ending(line):
    return "caught" if line["caught"] else line["end"]


def percentile(values, p):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    rank = max(1, min(len(ordered), int(-(-p * len(ordered) // 1))))
    return ordered[rank - 1]


def band(per_level):
    levels = sorted(per_level)
    return (levels, [statistics.median(per_level[l]) for l in levels],
            [percentile(per_level[l], 0.1) for l in levels], [percentile(per_level[l], 0.9) for l in levels])


def plot_band(axis, per_level, label, color):
    levels, median, low, high = band(per_level)
    axis.plot(levels, median, color=color, label=label + " (median)")
    axis.fill_between(levels, low, high, color=color, alpha=0.2, label=label + " (10-90 %)")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: balance_plots.py LEVELS_JSONL OUT_FOLDER")
    with open(sys.argv[1], encoding="utf-8") as f:
        lines = [json.loads(l) for l in f if l.strip()]
    if not lines:
        sys.exit("balance_plots.py: no level lines in " + sys.argv[1])
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    players = len({l["player"] for l in lines})
    title = f"{players} players"

    coins, islands = defaultdict(list), defaultdict(list)
    for l in lines:
        coins[l["level"]].append(l["coins"])
        islands[l["level"]].append(l["island_level"])
    figure, (top, bottom) = plt.subplots(2, 1, figsize=(9, 7), sharex=True)
    plot_band(top, coins, "coins held", "#d09020")
    top.set_ylabel("coins after the level")
    top.legend(loc="upper left")
    plot_band(bottom, islands, "island level", "#2a7ab0")
    bottom.set_ylabel("islands cleared")
    bottom.set_xlabel("level")
    bottom.legend(loc="upper left")
    top.set_title(f"Coins and islands over the levels ({title})")
    figure.tight_layout()
    figure.savefig(os.path.join(out, "progress.png"), dpi=100)
    plt.close(figure)

    counts = defaultdict(lambda: defaultdict(int))
    for l in lines:
        counts[l["level"]][ending(l)] += 1
    levels = sorted(counts)
    figure, axis = plt.subplots(figsize=(9, 5))
    bottom_of = [0] * len(levels)
    for key, label, color in ENDINGS:
        heights = [counts[level][key] for level in levels]
        axis.bar(levels, heights, bottom=bottom_of, color=color, label=label)
        bottom_of = [b + h for b, h in zip(bottom_of, heights)]
    axis.set_xlabel("level")
    axis.set_ylabel("players")
    axis.set_title(f"How each level ended ({title})")
    axis.legend(loc="lower right")
    figure.tight_layout()
    figure.savefig(os.path.join(out, "endings.png"), dpi=100)
    plt.close(figure)

    won, lost = defaultdict(list), defaultdict(list)
    for l in lines:
        (won if l["end"] == "all_dug" else lost)[l["level"]].append(l["time_used"])
    figure, (left, right) = plt.subplots(1, 2, figsize=(12, 5), gridspec_kw={"width_ratios": [3, 2]})
    if won:
        plot_band(left, won, "won", "#3a9d3a")
    if lost:
        plot_band(left, lost, "lost", "#c03030")
    left.axhspan(60, 90, color="#3a9d3a", alpha=0.08, label="goal: median 60-90 s")
    left.set_xlabel("level")
    left.set_ylabel("seconds of play")
    left.set_title("Level length")
    left.legend(loc="upper center", bbox_to_anchor=(0.5, -0.12), ncol=3, fontsize="small")
    right.hist([t for v in won.values() for t in v], bins=30, color="#3a9d3a", alpha=0.7, label="won")
    right.hist([t for v in lost.values() for t in v], bins=30, color="#c03030", alpha=0.5, label="lost")
    right.axvline(45, color="grey", linestyle="--")
    right.axvline(120, color="grey", linestyle="--")
    right.set_xlabel("seconds of play")
    right.set_ylabel("levels")
    right.set_title("All levels (goal for won: 45-120 s)")
    right.legend()
    figure.tight_layout()
    figure.savefig(os.path.join(out, "length.png"), dpi=100)
    plt.close(figure)

    figure, axis = plt.subplots(figsize=(9, 5))
    for key, label, color in [("power", "power", "#c05020"), ("energy", "energy", "#3a9d3a"),
                              ("offline", "offline", "#6a6ad0")]:
        per_level = defaultdict(list)
        for l in lines:
            per_level[l["level"]].append(l["upgrades"][key])
        plot_band(axis, per_level, label, color)
    axis.set_xlabel("level")
    axis.set_ylabel("upgrades bought")
    axis.set_title(f"Upgrade levels over the levels ({title})")
    axis.legend(loc="upper left", fontsize="small")
    figure.tight_layout()
    figure.savefig(os.path.join(out, "upgrades.png"), dpi=100)
    plt.close(figure)

    rates = {True: defaultdict(lambda: [0, 0]), False: defaultdict(lambda: [0, 0])}
    for l in lines:
        entry = rates[l["night"]][l["level"]]
        entry[0] += l["end"] == "all_dug"
        entry[1] += 1
    figure, (left, right) = plt.subplots(1, 2, figsize=(12, 5), gridspec_kw={"width_ratios": [3, 1]})
    totals = {}
    for night, label, color in [(False, "day", "#e0a030"), (True, "night", "#2a3a80")]:
        per = rates[night]
        xs = sorted(per)
        left.plot(xs, [per[x][0] / per[x][1] for x in xs], marker="o", markersize=3, color=color, label=label)
        wins = sum(v[0] for v in per.values())
        played = sum(v[1] for v in per.values())
        totals[label] = wins / played if played else 0
    left.set_ylim(0, 1.05)
    left.set_xlabel("level")
    left.set_ylabel("share won")
    left.set_title("Levels won by day and by night")
    left.legend()
    right.bar(list(totals), list(totals.values()), color=["#e0a030", "#2a3a80"])
    right.set_ylim(0, 1.05)
    right.set_title("All levels")
    figure.tight_layout()
    figure.savefig(os.path.join(out, "nights.png"), dpi=100)
    plt.close(figure)

    digging = [l["catch_warning"] for l in lines if l["caught"] and l["caught_digging"] and l["catch_warning"] is not None]
    walking = [l["catch_warning"] for l in lines if l["caught"] and not l["caught_digging"] and l["catch_warning"] is not None]
    figure, axis = plt.subplots(figsize=(9, 5))
    if digging or walking:
        axis.hist([digging, walking], bins=30, stacked=True, color=["#c03030", "#6a6ad0"],
                  label=[f"while digging ({len(digging)})", f"while walking ({len(walking)})"])
        axis.legend()
    else:
        axis.text(0.5, 0.5, "no catch", ha="center", va="center", transform=axis.transAxes)
    axis.axvline(2.5, color="grey", linestyle="--")
    axis.set_xlabel("seconds from the start of the chase to the catch (goal: median 2.5 s or more)")
    axis.set_ylabel("catches")
    axis.set_title(f"Catch warning ({title})")
    figure.tight_layout()
    figure.savefig(os.path.join(out, "catches.png"), dpi=100)
    plt.close(figure)


if __name__ == "__main__":
    main()
