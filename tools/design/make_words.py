#!/usr/bin/env python3
"""Writes the English words of the sample design: goods names ("Moject"), collection-book words
("Achieve"), task titles and descriptions ("Quest"), dialogue lines ("Dialogue") and the names and
tips of packs and shop items ("Invoker"), into assets/locale/<Table>.en.json.

Run after make_design.py. Keys already in a table keep their words (texts written by hand win);
keys the design no longer names are dropped only from the tables this script owns."""

import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DESIGN = os.path.join(ROOT, "assets", "design")
LOCALE = os.path.join(ROOT, "assets", "locale")

# The name of each chain by its id prefix (the part before the level digits).
CHAINS = {
    "NPC_A": "Elder", "NPC_B": "Gnome", "NPC_C": "Fisher", "NPC_D": "Villager",
    "HOME_A": "Cottage", "HOME_B": "Manor",
    "MARK_A": "Bakery", "MARK_B": "Smithy", "PRODUCT_A": "Bread", "PRODUCT_B": "Horseshoe",
    "EQ_A": "Hammer", "EQ_B": "Saw",
    "GA_XX": "Berry Bush", "GA_AX": "Apple Tree", "GA_AXX": "Old Oak", "FIXGA_A": "Stone Pile",
    "BOX_A": "Chest", "BOX_HHH": "Builder's Chest", "BOX_NEW": "Welcome Chest",
    "RE_A": "Magic Dust", "RE_C": "Hourglass",
    "EP_A": "Coin", "EP_B": "Coin Bag", "EP_C": "Gem", "EP_D": "Energy", "EP_E": "Star",
    "EPHOME_A": "Timber", "FARMER_A": "Farmer", "EX_A": "Shovel",
}

TASK_TITLES = {
    1001: "Build it", 1002: "Clear the fog", 1003: "Gather it all", 1004: "Feed the castle",
    1005: "Fill an order", 1006: "Collect a material", 1007: "Open a chest", 1008: "Go mining",
    1009: "Gather anything", 1010: "Merge five", 1011: "Merge three", 1012: "Go shopping",
    1013: "Earn coins", 1014: "Spend coins", 1015: "Hire help", 1016: "Collect materials",
    1017: "Open chests", 1018: "Spend gems",
}

TASK_DESCS = {
    1001: "Build the item shown.", 1002: "Unlock the island behind the fog.",
    1003: "Gather from the source until it is used up.", 1004: "Bring food to the castle.",
    1005: "Make what the villager ordered.", 1006: "Collect the material shown.",
    1007: "Open the chest shown.", 1008: "Dig at a mine.", 1009: "Gather from any source.",
    1010: "Drag five equal items together.", 1011: "Drag three equal items together.",
    1012: "Buy something at the market.", 1013: "Earn coins on your islands.",
    1014: "Spend coins.", 1015: "Hire a worker.", 1016: "Collect any materials.",
    1017: "Open any chests.", 1018: "Spend gems.",
}


# Names of the packs and shop items, by text id; a tip is "<name>_tip".
INVOKER = {
    "beginnerpack1": "Beginner's Pack", "novicegift1_10": "Newcomer's Gift",
    "novicegift2": "Newcomer's Gift II", "novicegift3": "Newcomer's Gift III",
    "npcpack_d6": "Villager's Pack", "characterpack": "Friends Pack",
    "buildenergybuff": "Builder's Boost", "shopcoinbuff": "Shopkeeper's Boost",
    "harvestbuff": "Harvest Boost", "targetbuild1": "Builder's Goal", "targetmerge1": "Merger's Goal",
    "targetmerge4": "Master Merger's Goal", "energygift1": "Energy Gift", "energygift2": "Big Energy Gift",
    "mastercraftsman": "Master Craftsman", "levelpackage1": "Level-up Pack",
    "shop_energy0": "Handful of Energy", "shop_energy1": "Energy Drop", "shop_energy2": "Energy Flask",
    "shop_energy3": "Energy Jar", "shop_energy4": "Energy Barrel", "shop_energy5": "Energy Crate",
    "shop_energy6": "Energy Chest", "shop_energy7": "Energy Vault", "shop_energy8": "Energy Hoard",
    "worker_none": "No helper", "worker_free": "Free helper", "worker_7": "Helper for a week",
    "worker_8": "Helper for eight days", "worker_15": "Helper for a fortnight",
}

DIALOGUE = {
    "dlg_1_1": "Welcome to the islands, friend! The fog hides much of our home.",
    "dlg_1_2": "Drag three equal things together and they become something better.",
    "dlg_2_1": "Well done! Keep merging and the islands will bloom again.",
    "dlg_3_1": "I can build anything, if you bring me the timber.",
    "dlg_3_2": "Our gnome is the best builder this side of the sea.",
}


def chain_and_level(goods_id):
    m = re.fullmatch(r"(.*?)(\d+)", goods_id)
    return (m.group(1), int(m.group(2))) if m else (goods_id, 0)


def goods_name(goods_id):
    prefix, level = chain_and_level(goods_id)
    name = CHAINS.get(prefix, prefix.replace("_", " ").title())
    return f"{name} {level}" if level else name


def humanize(key):
    words = re.sub(r"[_\d]+", " ", key).strip()
    return words[:1].upper() + words[1:] if words else key


def load(name):
    with open(os.path.join(DESIGN, name), encoding="utf-8") as f:
        return json.load(f)


def write(table, words, keep_unknown):
    path = os.path.join(LOCALE, f"{table}.en.json")
    old = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = json.load(f)
    out = dict(old) if keep_unknown else {}
    for key, word in words.items():
        out[key] = old.get(key, word)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent="\t")
        f.write("\n")


def main():
    goods = load("goods.json")["Goods"]
    write("Moject", {g["id"]: goods_name(g["id"]) for g in goods}, keep_unknown=False)
    write("Achieve", {g["id"]: f"Found: {goods_name(g['id'])}" for g in goods if g.get("achieve")},
          keep_unknown=False)

    quest = load("quest.json")
    tasks = quest["routine"] + quest["random"] + quest["daily"]
    for group in quest["orders"]:
        tasks += group["items"]
    words = {}
    for t in tasks:
        words[t["title"]] = TASK_TITLES.get(t["type"], "Task")
        words.setdefault(t["desc"], TASK_DESCS.get(t["type"], "Finish the task."))
    write("Quest", words, keep_unknown=False)

    lines = {}
    for d in load("map.json")["Dialogue"]:
        for w in d["words"]:
            lines[w["word"]] = DIALOGUE.get(w["word"], humanize(w["word"]))
    write("Dialogue", lines, keep_unknown=False)

    # Invoker also holds hand-written keys of the code; only add the design's.
    invoker = {}
    for p in load("active.json")["ActivePkg"]:
        name = INVOKER.get(p["Name"], humanize(p["Name"]))
        invoker[p["Name"]] = name
        if p.get("Dialogue"):
            invoker[p["Dialogue"]] = f"{name}: a fine offer, for a short time only!"
    for rows in load("market.json").values():
        for row in rows if isinstance(rows, list) else [rows]:
            if isinstance(row, dict) and row.get("name"):
                invoker[row["name"]] = INVOKER.get(row["name"], humanize(row["name"]))
    write("Invoker", invoker, keep_unknown=True)


if __name__ == "__main__":
    main()
