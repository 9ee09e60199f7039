#!/usr/bin/env python3
"""Writes the sample design of Tidewold: assets/design/*.json, one file per table.

The tables are authored here compactly; this script expands them (row indexes, merge links, tile
cells and world positions) into the field-by-field JSON that the game loads. Run it after a change
and commit its output:  python3 tools/design/make_design.py
It also writes tests/fixtures/saves/IslandsOpen.json, a save of the board with the first islands open.
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "design")

# Reward types and kinds, as numbers in the data.
EMPTY, EXP, COIN, GEM, ENERGY, MAGIC, ITEM = -1, 0, 1, 2, 3, 4, 100
NPC, HOME, MARK, PRODUCT, EQ, GA, BOX, RE, EP, EPHOME, FIXGA, FARMER, EX = range(1, 14)
ONLY_MERGE, ONLY_REWARD, MERGE_REWARD, OTHER = 1, 2, 3, 4


def v2(x, y):
    return {"x": x, "y": y}


def rw(t, n, item=""):
    return {"type": t, "num": n, "item": item}


def gen(gid, lo, hi=None):
    return {"Item1": gid, "Item2": v2(lo, lo if hi is None else hi)}


def write(name, data):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- goods

GOODS = []


def chain(type_, grade, levels, first_level=1, action=ONLY_MERGE, **per):
    """Appends one series: <TYPE>_<grade><level> for each level, linked by `next`.
    Keyword values are callables of the level or plain values."""
    prefix = {NPC: "NPC", HOME: "HOME", MARK: "MARK", PRODUCT: "PRODUCT", EQ: "EQ", GA: "GA",
                        BOX: "BOX", RE: "RE", EP: "EP", EPHOME: "EPHOME", FIXGA: "FIXGA", FARMER: "FARMER",
                        EX: "EX"}[type_]
    first = len(GOODS)
    last_level = first_level + levels - 1
    for lv in range(first_level, last_level + 1):
        def val(key, default):
            v = per.get(key, default)
            return v(lv) if callable(v) else v
        gid = f"{prefix}_{grade}{lv}"
        top = lv == last_level
        four = (type_ == HOME and top) or type_ == RE
        # A home line's top is its castle, which shows its flag and smoke once built.
        template = "MojCastle" if type_ == HOME and top else "MojFour" if four else (
            "MojEnergy" if type_ == EX else "Moj")
        GOODS.append({
            "index": first + lv - first_level,
            "icon": gid,
            "template": template,
            "id": gid,
            "type": type_,
            "grade": grade,
            "level": lv,
            "next": 0 if top else first + lv - first_level + 1,
            "ultimate": val("ultimate", ""),
            "buyCoin": val("buyCoin", 0),
            "buyGem": val("buyGem", 0),
            "merge": val("merge", []),
            "achieve": val("achieve", [rw(GEM, 1)]),
            "award": val("award", rw(EMPTY, 0)),
            "action": val("action", action),
            "eTGs": val("eTGs", 0),
            "eTMerge": val("eTMerge", 0),
        })


def merge_exp(lv):
    return [rw(EXP, lv)] if lv >= 3 else []


def etm(lv):
    return 2 if lv >= 2 else 0


# NPC roles: fragments merge into the finished character (the last level).
def fragment_of(role, levels):
    return lambda lv: role if lv < levels else ""


chain(NPC, "A", 2, ultimate=fragment_of("NPC_A2", 2), merge=lambda lv: [rw(EXP, 5)] if lv == 2 else [],
      achieve=lambda lv: [rw(GEM, 2 * lv)])
chain(NPC, "B", 4, ultimate=fragment_of("NPC_B4", 4), buyGem=lambda lv: 5 * lv if lv in (2, 3) else 0, merge=merge_exp,
      achieve=lambda lv: [rw(GEM, 2 * lv)], eTMerge=etm)
chain(NPC, "C", 4, ultimate=fragment_of("NPC_C4", 4), buyGem=lambda lv: 6 * lv if lv in (2, 3) else 0, merge=merge_exp,
      achieve=lambda lv: [rw(GEM, 2 * lv)], eTMerge=etm)
chain(NPC, "D", 6, ultimate=fragment_of("NPC_D6", 6), buyGem=lambda lv: 4 * lv if 2 <= lv <= 5 else 0, merge=merge_exp,
      achieve=lambda lv: [rw(GEM, 2 * lv)], eTMerge=etm)
# Home series: materials (1-2), units to build (3-4), the castle (5).
for g in ("A", "B"):
    chain(HOME, g, 5, buyCoin=lambda lv: 50 * lv if lv <= 2 else 0, buyGem=lambda lv: 5 * lv if lv <= 2 else 0,
          merge=merge_exp, achieve=lambda lv: [rw(COIN, 20 * lv)],
          eTGs=lambda lv: {3: 20, 4: 30, 5: 40}.get(lv, 0), eTMerge=etm)
# Crops: seeds merge into the reaping crop (level 3); products follow their marks.
for g in ("A", "B"):
    chain(MARK, g, 3, buyCoin=lambda lv: 30 * lv, merge=merge_exp, achieve=lambda lv: [rw(COIN, 10 * lv)],
          eTMerge=etm)
    for lv in (1, 2):  # products stand alone: each is its own last level
        chain(PRODUCT, g, 1, first_level=lv, buyGem=2 * lv, achieve=[rw(COIN, 15 * lv)])
# Cooking equipment (the NPC recipes' targets).
chain(EQ, "A", 1, action=OTHER, achieve=[])
chain(EQ, "B", 1, action=OTHER, achieve=[])
# Gathering: the beginner's point, and merge units that grow into points of 4 and 6 uses.
chain(GA, "XX", 1, action=OTHER, achieve=[rw(COIN, 10)])
chain(GA, "AX", 2, action=lambda lv: ONLY_MERGE if lv == 1 else OTHER, buyCoin=lambda lv: 120 * lv,
      achieve=lambda lv: [rw(COIN, 20 * lv)])
chain(GA, "AXX", 2, action=lambda lv: ONLY_MERGE if lv == 1 else OTHER, buyCoin=lambda lv: 200 * lv,
      achieve=lambda lv: [rw(COIN, 30 * lv)])
chain(FIXGA, "A", 1, action=OTHER, achieve=[])
# Chests.
chain(BOX, "A", 3, buyGem=lambda lv: 5 * lv, eTGs=10, achieve=lambda lv: [rw(GEM, lv)])
chain(BOX, "HHH", 3, buyGem=lambda lv: 8 * lv, eTGs=10, achieve=lambda lv: [rw(GEM, lv)])
chain(BOX, "NEW", 2, buyGem=lambda lv: 6 * lv, eTGs=10, achieve=lambda lv: [rw(GEM, 2 * lv)])
# Mines (four cells each): grade A runs on the first mining list, C on the second.
chain(RE, "A", 1, action=OTHER, buyGem=50, eTGs=15, achieve=[])
chain(RE, "C", 1, action=OTHER, buyGem=80, eTGs=15, achieve=[])
# Reward items: magic (A), coins (B), energy (C); the crystal joker (D) and the gnome (E) at their tops.
# The start island's magic merges carry the first levels: its two EP_A2 and two EP_A3 merges (with the
# NPC's 5) give 85 exp, past level 2 (30) and level 3 (80). Their magic (2 + 2 + 5 + 5, and 12 for the
# EP_A4) pays for Fog2_1 (20) before any reward item is tapped.
MAGIC_MERGE = {2: 2, 3: 5, 4: 12, 5: 30}
chain(EP, "A", 5, action=MERGE_REWARD, award=lambda lv: rw(MAGIC, [1, 3, 8, 20, 50][lv - 1]), eTMerge=etm,
      merge=lambda lv: {2: [rw(EXP, 10)], 3: [rw(EXP, 30)]}.get(lv, []) +
      ([rw(MAGIC, MAGIC_MERGE[lv])] if lv in MAGIC_MERGE else []))
chain(EP, "B", 3, action=MERGE_REWARD, award=lambda lv: rw(COIN, [10, 30, 100][lv - 1]), eTMerge=etm)
chain(EP, "C", 3, action=MERGE_REWARD, award=lambda lv: rw(ENERGY, [5, 15, 40][lv - 1]), eTMerge=etm)
chain(EP, "D", 3, buyGem=lambda lv: 10 * lv, achieve=lambda lv: [rw(GEM, lv)])
chain(EP, "E", 2, buyGem=lambda lv: 15 * lv, achieve=lambda lv: [rw(GEM, 2 * lv)])
# Landmarks of the purchase islands.
chain(EPHOME, "A", 4, achieve=lambda lv: [rw(GEM, 3 * lv)])
# The worker token and the infinite-energy item.
chain(FARMER, "A", 1, action=OTHER, achieve=[])
chain(EX, "A", 1, action=OTHER, buyGem=20, achieve=[])

for i, row in enumerate(GOODS):
    assert row["index"] == i, row["id"]


def building(level, tx, ty, ex, ey, cx, cy):
    return {"Level": level, "Time": v2(tx, ty), "Exp": v2(ex, ey), "Coin": v2(cx, cy)}


goods = {
    "Goods": GOODS,
    "NpcRoles": ["NPC_A2", "NPC_B4", "NPC_C4", "NPC_D6"],
    "HomeCastles": ["HOME_A5", "HOME_B5"],
    "HomeBuild": [building(3, 30, 300, 10, 20, 20, 50), building(4, 60, 900, 20, 40, 40, 100)],
    "HomeBMax": building(5, 120, 1800, 50, 100, 100, 300),
    "HomeGA": [{"Level": lv, "Time": 600 - 60 * lv, "Energy": 5 + lv, "Exp": 2 * lv,
                "GenX": gen("GEN_CASTLE", 2, 2 + lv // 2)} for lv in range(1, 6)],
    "HomeUpgrade": [{"Grade": "A", "Exp": [v2(0, 0), v2(0, 80), v2(0, 240), v2(0, 480), v2(0, 800)]},
                    {"Grade": "C", "Exp": [v2(0, 0), v2(0, 100), v2(0, 300), v2(0, 600), v2(0, 1000)]}],
    "HomeEatExp": [5, 10, 20, 40],
    "CropReaps": [
        {"GoodsId": "MARK_A3", "CoolDown": "CropCoolDown", "Withered": "CropWithered", "Time": 120, "Limit": 3,
         "Exp": 2, "GenX": [gen("PRODUCT_A1", 1, 2)], "GenLast": gen("PRODUCT_TYPE_2", 1), "LastEnergy": 5,
         "LastTime": 60, "LastExp": 5},
        {"GoodsId": "MARK_B3", "CoolDown": "CropCoolDown", "Withered": "CropWithered", "Time": 180, "Limit": 3,
         "Exp": 3, "GenX": [gen("GEN_CROP", 1, 2)], "GenLast": gen("PRODUCT_B2", 2), "LastEnergy": 6,
         "LastTime": 90, "LastExp": 6},
    ],
    "CropCereal": ["MARK_A1", "MARK_B1"],
    "Mining1": [{"Type": 1, "Level": 1, "Loop": 2, "Capacity": 3, "Energy": 4, "Exp": 3,
                 "GenX": gen("GEN_MINE", 1, 2), "GenLast": [gen("BOX_A1", 1)], "AtvTargetExp": 10}],
    "Mining2": [{"Type": 2, "Level": 1, "Loop": 2, "Capacity": 4, "Energy": 6, "Exp": 5,
                 "GenX": gen("GEN_MINE", 2, 3), "GenLast": [gen("BOX_A2", 1), gen("EP_B2", 1)], "AtvTargetExp": 15}],
    "MineBuild1": [{"Type": 1, "Loop": 1, "Time": 600}],
    "MineBuild2": [{"Type": 2, "Loop": 1, "Time": 1200}],
    "NpcMade": [
        {"Target": "EQ_A1", "Delay": 60, "Cereal": [{"Goods": "PRODUCT_A1", "Count": 2}],
         "Awards": [{"Goods": "EP_A2", "Count": 1}, {"Goods": "BOX_A1", "Count": 1}]},
        {"Target": "EQ_B1", "Delay": 180,
         "Cereal": [{"Goods": "PRODUCT_B1", "Count": 2}, {"Goods": "PRODUCT_A2", "Count": 1}],
         "Awards": [{"Goods": "EP_B2", "Count": 2}, {"Goods": "MARK_B1", "Count": 1}]},
    ],
    "UnlockCropUnit": [{"Goods": "MARK_A1", "Level": 1, "Weight": 5, "Delete": 0},
                       {"Goods": "MARK_B1", "Level": 3, "Weight": 3, "Delete": 0}],
    "UnlockCropCereal": [{"Goods": "PRODUCT_A1", "Level": 1, "Weight": 5, "Delete": 0},
                         {"Goods": "PRODUCT_B1", "Level": 3, "Weight": 3, "Delete": 0}],
    "UnlockCropCook": [{"Goods": "EQ_A1", "Level": 1, "Weight": 1, "Delete": 0},
                       {"Goods": "EQ_B1", "Level": 4, "Weight": 1, "Delete": 0}],
}

# ---------------------------------------------------------------- generation


def weights(*pairs):
    return [{"Goods": g, "m_Weight": w, "m_Replace": 0} for g, w in pairs]


generate = {
    "Box": [
        {"Goods": "BOX_HHH3", "Gens": [gen("GEN_HOME", 1, 2), gen("GEN_EP_HIGH", 2)]},
        {"Goods": "BOX_NEW2", "Gens": [gen("GEN_NPC", 1), gen("GEN_EP_MID", 2)]},
        {"Goods": "general1", "Gens": [gen("GEN_EP_LOW", 1, 2), gen("MARK_LIST", 1)]},
        {"Goods": "general2", "Gens": [gen("GEN_EP_MID", 2, 3), gen("PRODUCT_LIST", 1, 2)]},
        {"Goods": "general3", "Gens": [gen("GEN_EP_HIGH", 2, 3), gen("GEN_NPC", 1), gen("MARK_LIST", 1, 2)]},
    ],
    "GA1": [{"Type": 1, "Level": i + 1, "Time": 150 * (i + 1), "Energy": 2 + i // 2, "Exp": 2,
             "GensX": [gen("GEN_GATHER", 1, 2)], "GensLast": [gen("GEN_EP_MID", 2)] if i >= 1 else []}
            for i in range(6)],
    "GA2": [{"Type": 1, "Level": i + 1, "Time": 45, "Energy": 3, "Exp": 3,
             "GensX": [gen("GEN_GATHER", 2)], "GensLast": [gen("BOX_A2", 1)]} for i in range(3)],
    "GA3": [{"Type": 3, "Level": i + 1, "Time": 5, "Energy": 0, "Exp": 2,
             "GensX": [gen("EP_A1", 2), gen("HOME_LEVEL_1", 1)], "GensLast": []} for i in range(2)],
    "GenIds": [
        {"Id": "GEN_EP_LOW", "Weights": weights(("EP_A1", 5), ("EP_B1", 3), ("EP_C1", 2))},
        {"Id": "GEN_EP_MID", "Weights": weights(("EP_A2", 4), ("EP_B2", 3), ("EP_C2", 2), ("EP_D1", 1))},
        {"Id": "GEN_EP_HIGH", "Weights": weights(("EP_A3", 3), ("EP_B3", 2), ("EP_C3", 2), ("EP_D2", 1),
                                                  ("EX_A1", 1))},
        {"Id": "GEN_NPC", "Weights": weights(("NPC_LEVEL_1", 3), ("NPC_LEVEL_2", 1))},
        {"Id": "GEN_HOME", "Weights": weights(("HOME_LEVEL_1", 3), ("HOME_LEVEL_2", 1))},
        {"Id": "GEN_CASTLE", "Weights": weights(("HOME_LEVEL_1", 2), ("EP_B1", 2), ("EP_E1", 1), ("BOX_A1", 1))},
        {"Id": "GEN_GATHER", "Weights": weights(("MARK_LIST", 3), ("EP_A1", 2), ("HOME_LEVEL_1", 2))},
        {"Id": "GEN_MINE", "Weights": weights(("EP_B1", 3), ("EP_B2", 1), ("NPC_LEVEL_1", 1))},
        {"Id": "GEN_CROP", "Weights": weights(("PRODUCT_TYPE_1", 3), ("PRODUCT_TYPE_2", 1))},
    ],
    "GenMtd": ["MARK_LIST", "PRODUCT_LIST"],
}

# ---------------------------------------------------------------- map

GRID = (16, 14)
DELTA = (0, -1)
ORIGIN = (0.0, -6.0)      # world position of the tile at cell (0, 1)
STEP_X = (-1.0125, 0.5062)  # one cell along the grid's x axis
STEP_Y = (1.0125, 0.5062)   # one cell along its y axis


def cell_of(mark):
    return (mark[0] - DELTA[0], mark[1] - DELTA[1])


def position(cell):
    cx, cy = cell
    return (round(ORIGIN[0] + cx * STEP_X[0] + (cy - 1) * STEP_Y[0], 4),
            round(ORIGIN[1] + cx * STEP_X[1] + (cy - 1) * STEP_Y[1], 4))


def rect(x0, x1, y0, y1):
    return [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)]


def tiles(owner, marks, items=None, gathers=None):
    items = items or {}
    gathers = gathers or {}
    out = []
    for m in marks:
        c = cell_of(m)
        p = position(c)
        out.append({"layer": 0, "island": owner, "mark": v2(*m), "coord": v2(*c), "position": {"x": p[0], "y": p[1]},
                    "goods": items.get(m, ""), "gather": gathers.get(m, 0)})
    return out


def island(iid, marks, center, items=None, amount=0, exp=0, level=0, role="NPC_A2", gems=0, gathers=None):
    assert center in marks, iid
    return {"id": iid, "center": v2(*center), "tiles": tiles(iid, marks, items, gathers), "amount": amount,
            "exp": exp, "level": level, "role": role, "cash": 0, "gems": gems}


def many(goods_id, *marks):
    return {m: goods_id for m in marks}


ISLANDS = [
    # The start island and its two tutorials: the NPC pieces merge into the first character (NPC_A2, the
    # order maker the level-2 gift flies out of), then five merges of magic items end with EP_A4 on (1,0).
    island("Fog1_1", rect(0, 4, 0, 3), (2, 2), {
        **many("NPC_A1", (2, 1), (2, 3), (1, 3)),
        **many("EP_A1", (2, 2), (3, 2), (3, 1), (0, 3), (0, 2), (0, 1)),
        **many("EP_A2", (4, 1), (4, 0), (2, 0), (0, 0)),
        (1, 0): "EP_A3"}),
    # The top crystal, with its glow, meets the player on the second island; three crystals in a row on
    # the third merge into another.
    island("Fog2_1", rect(5, 6, 0, 3), (5, 1),
           {(5, 1): "GA_XX1", (6, 2): "BOX_A1", (6, 3): "MARK_A3", (6, 0): "EP_A2", (5, 3): "EP_D3"},
           amount=20, exp=20, level=1),
    island("Fog3_1", rect(0, 4, 4, 6), (2, 5),
           {(4, 5): "RE_A1", **many("MARK_A1", (0, 4), (1, 4)), (0, 6): "MARK_B3", (2, 4): "GA_AX1",
            (2, 6): "HOME_A1", **many("EP_D2", (0, 5), (1, 5), (2, 5))},
           amount=25, exp=30, level=2),
    # Guide3: five equal coin items in a cross; one drag merges them into two. The battery here shows
    # infinite energy before any purchase island can.
    island("Fog4_1", rect(4, 8, 9, 11), (6, 10),
           {**many("EP_B1", (6, 9), (6, 10), (6, 11), (7, 10), (5, 10)), (8, 11): "BOX_NEW1",
            (4, 9): "GA_AX2", (8, 9): "EX_A1"},
           amount=40, exp=40, level=3),
    # The first castle (grade A) waits here; its unlock points the camera at it. Three built top units
    # fill three of its slots; the three HOME_A3 in a line merge into the fourth, built by a worker or by
    # the gnome beside them.
    island("Fog4_2", rect(0, 3, 7, 10), (0, 9),
           {(2, 8): "HOME_A5", (0, 7): "HOME_A2", **many("HOME_A1", (3, 10), (0, 10)),
            **many("HOME_A4", (1, 7), (2, 7), (0, 8)), **many("HOME_A3", (3, 7), (3, 8), (3, 9)),
            (1, 10): "EP_E2"},
           amount=50, exp=40, level=3),
    # Guide4: three energy items merge on (9,1), the result joins the two on (7,2), (7,3).
    island("Fog5_1", rect(7, 9, 0, 2) + [(7, 3), (8, 3)], (8, 1),
           {**many("EP_C1", (8, 2), (9, 0), (9, 1)), **many("EP_C2", (7, 2), (7, 3)), (7, 0): "BOX_A2",
            (8, 0): "GA_AX1"},
           amount=70, exp=50, level=4),
    # Opened by level 5: four coin items on cells apart, so the first hold-to-magnet pulls them in; the
    # first cooking equipment waits here too.
    island("Fog6_1", rect(5, 8, 4, 7), (6, 5),
           {(5, 4): "BOX_A1", (8, 4): "EQ_A1", **many("GA_AXX1", (6, 6), (7, 6)), (8, 7): "EP_B2", (5, 7): "FARMER_A1",
            **many("EP_B1", (6, 4), (5, 6), (8, 6), (7, 7))},
           amount=100, exp=60, level=5, role="NPC_B4"),
    # Guide5: the gnome on (9,3) builds the home unit on (10,3).
    island("Fog7_1", rect(9, 11, 3, 5), (10, 4),
           {(9, 3): "EP_E2", (10, 3): "HOME_A3", (11, 5): "MARK_B1"},
           amount=140, exp=80, level=6, role="NPC_B4"),
    island("Fog11_1", rect(12, 15, 0, 2), (13, 1),
           {(13, 1): "FIXGA_A1", (15, 0): "MARK_B3", (12, 2): "BOX_HHH1"},
           amount=200, exp=100, level=8, role="NPC_C4", gathers={(13, 1): 3}),
    # Purchase islands: sold in the store under their own id, or (Fogep5) for gems.
    island("Fogep2", rect(10, 11, 0, 2), (10, 1), {(10, 0): "EPHOME_A1", (11, 2): "EPHOME_A2"}, level=3),
    island("Fogep3", rect(12, 15, 3, 3) + [(15, 4), (15, 5)], (13, 3), {(14, 3): "EPHOME_A3"}, level=4),
    island("Fogep4", rect(9, 11, 6, 8), (9, 8), {(11, 7): "RE_C1", (9, 6): "EPHOME_A2"}, level=5),
    island("Fogep5", rect(13, 15, 9, 11), (14, 10), {(14, 10): "EPHOME_A4", (15, 11): "BOX_HHH3"}, level=5,
           gems=120),
    island("Fogep6", rect(12, 15, 6, 8), (13, 7), {(13, 7): "EPHOME_A3", (15, 8): "BOX_HHH2"}, level=6),
    island("Fogep8", rect(9, 12, 9, 11), (10, 10), {(10, 10): "EPHOME_A4", (12, 11): "EX_A1"}, level=7),
]

# The islet's first cells ask for what the first islands give: the start island's merges make EP_A2 and
# EP_A3 (Fog2_1 holds another EP_A2), before any producer exists.
ISLET_ORDER = [((12, 4), "EP_A2", 2), ((13, 4), "EP_A3", 1), ((14, 4), "MARK_A1", 2), ((12, 5), "EP_B1", 3),
               ((13, 5), "HOME_A1", 2), ((14, 5), "EP_C1", 3)]
islet = {"id": "Islet1",
         "tiles": tiles("Islet1", [m for m, _, _ in ISLET_ORDER], {m: g for m, g, _ in ISLET_ORDER},
                        {m: n for m, _, n in ISLET_ORDER})}

dialogue = [
    {"id": 1, "words": [{"npc": "NPC_A2", "word": "dlg_1_1"}, {"npc": "NPC_A2", "word": "dlg_1_2"}],
     "place": [{"npc": "NPC_A2", "place": 0}]},
    {"id": 2, "words": [{"npc": "NPC_A2", "word": "dlg_2_1"}], "place": [{"npc": "NPC_A2", "place": 0}]},
    {"id": 3, "words": [{"npc": "NPC_B4", "word": "dlg_3_1"}, {"npc": "NPC_A2", "word": "dlg_3_2"}],
     "place": [{"npc": "NPC_B4", "place": 1}, {"npc": "NPC_A2", "place": 0}]},
]

mapd = {"BG": "MapBG", "Grid": v2(*GRID), "Delta": v2(*DELTA), "Islands": ISLANDS, "Islet": islet,
        "Dialogue": dialogue}

# ---------------------------------------------------------------- quests

ROUTINE, RDM_IN_ORDER, RDM_NORMAL, DAILY = 1, 2, 3, 4
(GOODS_BUILD, FOG_UNLOCK, GATHER_OVER, CASTLE_GA, NPC_MADE_ORDER, MAT_ONE, BOX_ONE, MINING, GATHER_ANY, MERGE52,
 MERGE31, MARKET_BUY, GOT_COIN, COST_COIN, WORKER, MAT_ANY, BOX_ANY, COST_GEM) = range(1001, 1019)


def task(tid, mold, ttype, number, reward, item="", previous=0, dialogue="", desc=None):
    return {"id": tid, "mold": mold, "type": ttype, "item": item, "number": v2(*number), "previous": previous,
            "reward": reward, "lead": 101, "dialogue": dialogue, "title": f"task{tid}",
            "desc": desc or f"task{tid}_desc"}


routine = [
    task(10001, ROUTINE, MERGE31, (1, 1), [rw(EXP, 10)], dialogue="2"),
    task(10002, ROUTINE, FOG_UNLOCK, (1, 1), [rw(COIN, 50)], previous=10001),
    # Finishing 10003 opens the NPC orders and crop reaping.
    task(10003, ROUTINE, GATHER_OVER, (1, 1), [rw(GEM, 5)], item="GA_XX1", previous=10002, desc="taskdes1"),
    task(10004, ROUTINE, MAT_ANY, (2, 2), [rw(COIN, 80)], previous=10003),
    task(10005, ROUTINE, NPC_MADE_ORDER, (1, 1), [rw(EXP, 20), rw(ITEM, 1, "BOX_A1")], previous=10004),
    task(10006, ROUTINE, MINING, (2, 2), [rw(COIN, 100)], item="RE_A1", previous=10005),
    task(10007, ROUTINE, BOX_ONE, (1, 1), [rw(GEM, 3)], item="BOX_A1", previous=10006),
    # Owning 10029 opens the market, owning 10032 the collection book.
    task(10029, ROUTINE, MARKET_BUY, (1, 1), [rw(COIN, 100)], previous=10007, dialogue="3"),
    task(10032, ROUTINE, GOODS_BUILD, (1, 1), [rw(GEM, 5)], item="HOME_A3", previous=10029, desc="taskdes1"),
    task(10033, ROUTINE, CASTLE_GA, (1, 1), [rw(ENERGY, 20)], item="HOME_A5", previous=10032),
    task(10034, ROUTINE, MERGE52, (1, 1), [rw(COIN, 150)], previous=10033),
    task(10035, ROUTINE, MAT_ONE, (3, 3), [rw(EXP, 30)], item="PRODUCT_A1", previous=10034),
    task(10036, ROUTINE, WORKER, (3, 3), [rw(COIN, 120)], previous=10035),
    task(10037, ROUTINE, COST_COIN, (200, 200), [rw(GEM, 5)], previous=10036),
    task(10038, ROUTINE, GOT_COIN, (300, 300), [rw(EXP, 40)], previous=10037),
    task(10039, ROUTINE, COST_GEM, (10, 10), [rw(COIN, 200)], previous=10038),
    # Save repairs look at these ids: 10040/10041 (NPC_B4), 10054 (Fog11_1), 10393/10397 (gathering).
    task(10040, ROUTINE, GOODS_BUILD, (1, 1), [rw(GEM, 10)], item="NPC_B4", previous=10039, desc="taskdes1"),
    task(10041, ROUTINE, GOODS_BUILD, (1, 1), [rw(GEM, 10)], item="NPC_B4"),
    task(10054, ROUTINE, GATHER_OVER, (1, 1), [rw(GEM, 8)], item="FIXGA_A1"),
    task(10393, ROUTINE, GATHER_ANY, (3, 3), [rw(COIN, 150)], previous=10040),
    task(10397, ROUTINE, GATHER_OVER, (1, 1), [rw(GEM, 6)], item="GA_AXX2", previous=10393),
    task(10398, ROUTINE, BOX_ANY, (3, 3), [rw(EXP, 50)], previous=10397),
]
random_tasks = [
    task(20001, RDM_NORMAL, MERGE31, (4, 6), [rw(COIN, 40)]),
    task(20002, RDM_NORMAL, GATHER_ANY, (2, 3), [rw(EXP, 15)]),
    task(20003, RDM_NORMAL, BOX_ANY, (1, 2), [rw(COIN, 60)]),
    task(20004, RDM_NORMAL, GOT_COIN, (150, 250), [rw(GEM, 2)]),
]
orders = [
    {"items": [task(30001, RDM_IN_ORDER, MERGE31, (8, 10), [rw(COIN, 80)]),
               task(30002, RDM_IN_ORDER, COST_COIN, (150, 150), [rw(GEM, 3)])]},
    {"items": [task(30101, RDM_IN_ORDER, MERGE52, (2, 3), [rw(GEM, 4)]),
               task(30102, RDM_IN_ORDER, MINING, (2, 2), [rw(COIN, 200)], item="RE_A1")]},
]
daily = [
    task(40001, DAILY, MERGE31, (10, 12), [rw(COIN, 30)]),
    task(40002, DAILY, GATHER_ANY, (3, 4), [rw(ENERGY, 10)]),
    # DailyFix turns this row to EP_A3 from level 13 on.
    task(40003, DAILY, GOODS_BUILD, (2, 2), [rw(EXP, 20)], item="EP_A2"),
    task(40004, DAILY, MAT_ANY, (3, 3), [rw(COIN, 40)]),
    task(40005, DAILY, BOX_ANY, (2, 2), [rw(GEM, 2)]),
    task(40006, DAILY, COST_COIN, (100, 150), [rw(ENERGY, 10)]),
    task(40007, DAILY, WORKER, (3, 3), [rw(COIN, 40)]),
    task(40008, DAILY, GOT_COIN, (200, 200), [rw(EXP, 20)]),
    task(40009, DAILY, MARKET_BUY, (1, 1), [rw(GEM, 2)]),
    task(40010, DAILY, COST_GEM, (5, 5), [rw(COIN, 60)]),
]
unlocks = [
    {"id": 10001, "item": "", "fog": "Fog1_1"},
    {"id": 10041, "item": "NPC_B3", "fog": ""},
    {"id": 10054, "item": "", "fog": "Fog11_1"},
    {"id": 20001, "item": "", "fog": "Fog2_1"},
    {"id": 20002, "item": "", "fog": "Fog2_1"},
    {"id": 20003, "item": "", "fog": "Fog3_1"},
    {"id": 20004, "item": "", "fog": "Fog3_1"},
    {"id": 30001, "item": "", "fog": "Fog2_1"},
    {"id": 30101, "item": "", "fog": "Fog6_1"},
]
quest = {"routine": routine, "random": random_tasks, "daily": daily, "orders": orders, "unlocks": unlocks,
         "dailyReward": [{"Item1": g, "Item2": n} for g, n in
                         [("BOX_A1", 1), ("EP_A2", 2), ("BOX_A2", 1), ("EP_C2", 2), ("BOX_A3", 1)]]}

# ---------------------------------------------------------------- share

LEVEL_EXP = [0, 30, 80, 160, 280, 450, 680, 980, 1360, 1830, 2400, 3080, 3880, 4810, 5880, 7100, 8480, 10030,
             11760, 13680]
share = {
    # Level rows pay currencies only: the level-up claim has no way to give an item.
    "Levels": [{"Level": i + 1, "Exp": e, "Awards": [rw(COIN, 50 * (i + 1)), rw(GEM, 2 + i // 3)]}
               for i, e in enumerate(LEVEL_EXP)],
    "Accelerate": [v2(1, 1), v2(5, 3), v2(10, 6), v2(30, 12), v2(60, 20), v2(120, 35), v2(240, 60), v2(480, 100)],
    "Converts": [{"Type": NPC, "Level": lv, "Goods": f"EP_A{lv}", "Count": 1} for lv in range(1, 6)],
}

# ---------------------------------------------------------------- market


def base(id_, number, price_type, price, limit=0, unlock=1):
    return {"id": id_, "unlockLvl": unlock, "number": number, "limit": limit, "price": v2(price_type, price)}


def item_row(id_, sell, number, price_type, price, limit=0, unlock=1):
    return {**base(id_, number, price_type, price, limit, unlock), "sell": sell, "random": 0}


market = {
    "FreeChest": item_row(1, "BOX_A1", 1, GEM, 0, limit=1),
    "coins": [{**base(100 + i, n, GEM, p), "name": f"shop_coin{i + 1}", "sell": n, "icon": f"coin_pile{i + 1}"}
              for i, (n, p) in enumerate([(100, 10), (550, 50), (1200, 100)])],
    "gems": [{**base(10005 + i, n, GEM, 0), "sell": n, "gift": v2(ENERGY, g), "icon": f"gem_pile{i + 1}"}
             for i, (n, g) in enumerate([(20, 0), (50, 0), (100, 10), (220, 20), (600, 50), (1300, 100)])],
    "products": [item_row(201, "PRODUCT_LIST", 1, COIN, 30, limit=5), item_row(202, "", 1, COIN, 50, limit=3),
                 item_row(203, "", 2, GEM, 5, limit=2)],
    "buildings": [item_row(301, "HOME_A1", 1, COIN, 0), item_row(302, "HOME_LEVEL_1", 1, GEM, 0),
                  item_row(303, "GA_AX1", 1, COIN, 120, limit=2), item_row(304, "RE_A1", 1, GEM, 50, limit=1, unlock=4)],
    "homeSpecial": [base(401, 1, COIN, 500)],
    "others": [item_row(501, "EX_A1", 1, GEM, 20, limit=2), item_row(502, "BOX_A2", 1, GEM, 15, limit=3),
               item_row(503, "FARMER_A1", 1, GEM, 30, limit=1, unlock=3), item_row(504, "EP_C2", 1, COIN, 200, limit=3)],
    "energies": [{**base(600 + i, n, COIN, p, unlock=u), "name": f"shop_energy{i}", "sell": n, "gift": v2(0, 0),
                  "icon": f"energy_pile{i}"}
                 for i, (n, p, u) in enumerate([(50, 0, 1), (1, 5, 1), (1, 8, 1), (1, 12, 1), (50, 200, 1),
                                                 (100, 380, 1), (200, 700, 1), (20, 0, 3), (0, 0, 1)])],
    "farmers": [{**base(0, 0, 0, 0), "name": "worker_none", "sell": ""},
                {**base(10052, 3, 0, 0), "name": "worker_free", "sell": ""},
                {**base(10053, 7, GEM, 1), "name": "worker_7", "sell": "7daycraftsman"},
                {**base(10054, 8, GEM, 1), "name": "worker_8", "sell": "8daycraftsman"},
                {**base(10055, 15, GEM, 1), "name": "worker_15", "sell": "15daycraftsman"}],
    "pkgWelfare": [{"energy": e, "weight": w, "refresh": 0} for e, w in [
        (5, [10, 12, 14, 16]), (10, [10, 12, 12, 14]), (15, [10, 10, 12, 12]), (20, [10, 10, 10, 10]),
        (25, [8, 8, 8, 8]), (30, [8, 8, 6, 6]), (40, [6, 6, 6, 6]), (50, [5, 5, 4, 4]), (60, [4, 3, 3, 2]),
        (80, [2, 2, 1, 1]), (100, [1, 1, 1, 0.5])]],
}

# ---------------------------------------------------------------- activities


def pkg(pid, name, awards, limit=86400, discount=0.5):
    return {"Id": pid, "Name": name, "Awards": awards, "Dialogue": f"{name}_tip", "Discount": discount,
            "Limit": limit}


active_pkg = [
    pkg("1001", "beginnerpack1", [rw(GEM, 60), rw(ITEM, 1, "NPC_B1"), rw(ITEM, 2, "BOX_A1")], 172800, 0.8),
    pkg("1002", "novicegift2", [rw(GEM, 80), rw(ITEM, 1, "BOX_A2")], 86400, 0.7),
    pkg("1003", "novicegift3", [rw(GEM, 100), rw(ITEM, 1, "BOX_A3")], 86400, 0.6),
    pkg("1004", "novicegift1_10", [rw(GEM, 120), rw(ITEM, 2, "BOX_A2")], 172800, 0.7),
    pkg("1005", "npcpack_d6", [rw(GEM, 50), rw(ITEM, 1, "NPC_D3")], 86400, 0.5),
    pkg("1006", "characterpack", [rw(GEM, 50), rw(ITEM, 1, "NPC_C3")], 86400, 0.5),
    pkg("1007", "buildenergybuff", [rw(ENERGY, 100), rw(ITEM, 1, "EP_E1")]),
    pkg("1008", "shopcoinbuff", [rw(COIN, 1000), rw(ENERGY, 50)]),
    pkg("1009", "harvestbuff", [rw(ITEM, 3, "PRODUCT_A2"), rw(ENERGY, 50)]),
    pkg("1010", "targetbuild1", [rw(ITEM, 1, "EP_E1"), rw(COIN, 300)]),
    pkg("1011", "targetbuild4", [rw(ITEM, 2, "EP_E1"), rw(COIN, 800)]),
    pkg("1012", "targetbox1", [rw(ITEM, 2, "BOX_A1"), rw(GEM, 20)]),
    pkg("1013", "targetbox4", [rw(ITEM, 2, "BOX_A3"), rw(GEM, 50)]),
    pkg("1014", "targetmerge1", [rw(ITEM, 2, "EP_D1"), rw(ENERGY, 60)]),
    pkg("1015", "targetmerge4", [rw(ITEM, 2, "EP_D2"), rw(ENERGY, 120)]),
    # The daily energy packs show their first award's count.
    pkg("1016", "energygift1", [rw(ENERGY, 150), rw(COIN, 500)], 86400, 0.4),
    pkg("1017", "energygift2", [rw(ENERGY, 100), rw(GEM, 10)], 86400, 0.4),
    pkg("1018", "mastercraftsman", [rw(ITEM, 2, "EP_E2"), rw(ENERGY, 40)]),
    pkg("1019", "levelpackage1", [rw(GEM, 40), rw(ITEM, 1, "BOX_HHH1"), rw(ITEM, 5, "EP_C2")], 172800, 0.6),
]


def target_rows(tid, goods_pair):
    rows = []
    exp = 0
    for lv in range(1, 11):
        exp += 20 + 10 * lv
        a1, a2 = goods_pair
        rows.append({"Type": tid, "Level": lv, "Exp": exp, "Energy": 5 * lv if lv % 3 == 0 else 0,
                     "Gems": 2 if lv % 5 == 0 else 0,
                     "Award1": {"Goods": a1, "Number": 1 + lv // 4, "Gems": 5 + lv},
                     "Award2": {"Goods": a2, "Number": 1 + lv // 3, "Gems": 10 + 2 * lv}})
    return rows


active = {
    "ActivePkg": active_pkg,
    "LanternVideo": [rw(ITEM, 2, "EP_A1"), rw(ITEM, 1, "EP_B2"), rw(ITEM, 2, "EP_C1"), rw(ITEM, 1, "MARK_LIST"),
                     rw(ITEM, 1, "HOME_LEVEL_1"), rw(ITEM, 1, "BOX_A1")],
    "ActiveTarget": (target_rows(1, ("EP_E1", "BOX_A2")) + target_rows(2, ("EP_D1", "EP_A3")) +
                     target_rows(3, ("BOX_A1", "EP_B3")) + target_rows(101, ("EP_E2", "BOX_A3")) +
                     target_rows(102, ("EP_D2", "EP_A4")) + target_rows(103, ("BOX_A2", "BOX_HHH1"))),
    "ActiveTargetExp": [{"Goods": "HOME_A3", "ExpBuild": 20, "ExpBox": 0, "ExpMerge": 0},
                        {"Goods": "BOX_A1", "ExpBuild": 0, "ExpBox": 10, "ExpMerge": 0},
                        {"Goods": "EP_A3", "ExpBuild": 0, "ExpBox": 0, "ExpMerge": 2}],
}

# ---------------------------------------------------------------- asset tables

ROLES = goods["NpcRoles"]
assetmap = {
    "npcRole": {r: f"npc_role_{r}" for r in ROLES},
    "npcLock": {r: f"npc_lock_{r}" for r in ROLES},
    "npcAchieve": {r: f"npc_achieve_{r}" for r in ROLES},
    "npcAnim": {r: f"NpcAnim_{r}" for r in ROLES},
    "taskIcon": {str(t): f"task_icon_{t}" for t in range(1001, 1019)},
}
assetaudio = {name: "au_" + name[2:].lower() for name in [
    "auMerge31", "auMerge52", "auFogUnlock", "auUpgrade", "auOrderFetch", "auOrderOver", "auOrderRwd", "auTaskOver",
    "auGABuildOver", "auGADoing", "auBoxOpen", "auPutUp", "auPutDown", "auAirship"]}
assetaudio["auProfile"] = {"0": "au_award_exp", "1": "au_award_coin", "2": "au_award_gem", "3": "au_award_energy",
                           "4": "au_award_magic"}
assetshare = {
    "fogs": [f"fog_{i}" for i in range(8)],
    "currency": {"0": "icon_exp", "1": "icon_coin", "2": "icon_gem", "3": "icon_energy", "4": "icon_magic"},
    "particles": {"IslandUnlock": "FxIslandUnlock", "TaskTrail": "FxTaskTrail", "NpcMadeBegin": "FxNpcMadeBegin",
                  "Mark1": "FxMark1", "Mark2": "FxMark2"},
    "scaffold": "mine_scaffold",
    "spCastleFill": "castle_fill",
}

# ---------------------------------------------------------------- fixture save

# A save with the first three islands open and their design items on the board, in the start state
# the board gives design items: for tests, window runs and screenshots of the crystals on them.
FIXTURE_SAVES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fixtures", "saves")
OPEN_ISLANDS = ("Fog1_1", "Fog2_1", "Fog3_1")


def design_item_state(goods_id, gather):
    row = next(g for g in GOODS if g["id"] == goods_id)
    state = {"Id": goods_id}
    if row["type"] == HOME and row["next"] > 0:
        state["Status"] = 2
    if row["type"] in (GA, FIXGA) and gather > 0:
        state["Total"] = gather
    return state


islands_open = {
    "Profile": {"Exp": LEVEL_EXP[1], "Level": 2, "Energy": 100},
    "Island": {
        "MapFogs": {i: 2 for i in OPEN_ISLANDS},
        "MapGoods": {f"{t['coord']['x']},{t['coord']['y']}": design_item_state(t["goods"], t["gather"])
                     for i in ISLANDS if i["id"] in OPEN_ISLANDS for t in i["tiles"] if t["goods"]},
    },
}

os.makedirs(OUT, exist_ok=True)
os.makedirs(FIXTURE_SAVES, exist_ok=True)
with open(os.path.join(FIXTURE_SAVES, "IslandsOpen.json"), "w", encoding="utf-8") as f:
    json.dump(islands_open, f, ensure_ascii=False, indent=1)
    f.write("\n")
write("goods.json", goods)
write("generate.json", generate)
write("map.json", mapd)
write("quest.json", quest)
write("share.json", share)
write("market.json", market)
write("active.json", active)
write("assetmap.json", assetmap)
write("assetaudio.json", assetaudio)
write("assetshare.json", assetshare)
print(f"{len(GOODS)} goods, {len(ISLANDS)} islands, "
      f"{sum(len(i['tiles']) for i in ISLANDS) + len(islet['tiles'])} tiles, "
      f"{len(routine) + len(random_tasks) + len(daily) + sum(len(o['items']) for o in orders)} tasks -> {OUT}")
