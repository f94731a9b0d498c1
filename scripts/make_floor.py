#!/usr/bin/env python3
"""Writes the café floor: its animation clips and controllers (content/assets/floor), the pooled
customers, waitress and cups (prefabs/floor, assets/pools), the café scene's floor (prefabs/cafe/floor)
and the screen fit that moves its tables (prefabs/cafe/screen_fit). Run scripts/regen after changing
the layout here; the output is committed, so the game never needs Python."""
import json
import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated
os.chdir(generated.CONTENT)
F='sprites/floor/'
def Z(sy):  # floor depth that shows at screen height sy (world units from the centre)
    return round(-12 + (sy + 7.37) / 0.574, 2)
def dump(path, obj):
    generated.write_json(path, obj)

# ---- animation: clips and controllers ----
def clip(name, tracks, loop=False, duration=0):
    f = {"loop": loop, "tracks": tracks}
    if duration: f["duration"] = duration
    dump(f'assets/floor/{name}.json', {"type": "AnimationClip", "fields": f})
def sprite_track(path, frames, step=0.22):
    keys = [[round(i*step, 3), F+s] for i, s in enumerate(frames)]
    return {"path": path, "component": "SpriteRenderer", "property": "sprite", "keys": keys}
looks = ['a', 'b', 'c', 'd']
for L in looks:
    clip(f'customer_{L}_walk', [sprite_track('Normal', [f'customer_{L}_walk1.svg', f'customer_{L}_walk2.svg', f'customer_{L}_walk1.svg']),
                              sprite_track('Vip', ['customer_vip_walk1.svg', 'customer_vip_walk2.svg', 'customer_vip_walk1.svg'])], loop=True, duration=0.44)
    clip(f'customer_{L}_sit', [sprite_track('Normal', [f'customer_{L}_sit.svg']), sprite_track('Vip', ['customer_vip_sit.svg'])], duration=0.1)
    # sips: the cup goes up and down while drinking
    clip(f'customer_{L}_drink', [sprite_track('Normal', [f'customer_{L}_drink.svg', f'customer_{L}_sit.svg', f'customer_{L}_drink.svg'], step=0.7),
                               sprite_track('Vip', ['customer_vip_drink.svg', 'customer_vip_sit.svg', 'customer_vip_drink.svg'], step=0.7)], loop=True, duration=2.1)
    trig = lambda p, to, frm="*": {"from": frm, "to": to, "conditions": [{"parameter": p, "mode": "if"}]}
    dump(f'assets/floor/customer_{L}.json', {"type": "AnimatorController", "fields": {
        "parameters": [{"name": n, "type": "trigger"} for n in ["Walking", "Waiting", "ReceivedCoffee", "Happy"]],
        "states": [{"name": "Walk", "motion": f"asset:floor/customer_{L}_walk"},
                   {"name": "Sit", "motion": f"asset:floor/customer_{L}_sit"},
                   {"name": "Drink", "motion": f"asset:floor/customer_{L}_drink"}],
        "transitions": [trig("Walking", "Walk"), trig("Waiting", "Sit"), trig("ReceivedCoffee", "Drink"),
                        {"from": "Sit", "to": "Sit", "conditions": [{"parameter": "Happy", "mode": "if"}]}]}})
clip('waitress_idle', [sprite_track('Model', ['waitress_idle.svg'])], duration=0.1)
clip('waitress_carry', [sprite_track('Model', ['waitress_carry1.svg', 'waitress_carry2.svg', 'waitress_carry1.svg'])], loop=True, duration=0.44)
def cond(p, mode): return {"parameter": p, "mode": mode}
# She carries her tray both ways; the cup stands on it only on the way out.
dump('assets/floor/waitress.json', {"type": "AnimatorController", "fields": {
    "parameters": [{"name": "Waiting", "type": "bool", "defaultBool": True}, {"name": "Walking", "type": "bool"}],
    "states": [{"name": "Idle", "motion": "asset:floor/waitress_idle"}, {"name": "Walk", "motion": "asset:floor/waitress_carry"}],
    "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": [cond("Walking", "if")]},
        {"from": "Walk", "to": "Idle", "conditions": [cond("Walking", "ifNot")]}]}})
clip('cup_slot_full', [sprite_track('', ['cup_full.svg'])], duration=0.1)
clip('cup_slot_empty', [sprite_track('', ['cup_empty.svg'])], duration=0.1)
dump('assets/floor/cup_slot.json', {"type": "AnimatorController", "fields": {
    "parameters": [{"name": "isFull", "type": "bool"}, {"name": "boost", "type": "trigger"}],
    "states": [{"name": "Empty", "motion": "asset:floor/cup_slot_empty"}, {"name": "Full", "motion": "asset:floor/cup_slot_full"}],
    "transitions": [{"from": "Empty", "to": "Full", "conditions": [cond("isFull", "if")]},
                    {"from": "Full", "to": "Empty", "conditions": [cond("isFull", "ifNot")]}]}})

# ---- prefabs ----
SCALE = {"MinimumScale_": 0.85, "MaximumScale_": 1.05, "BeginScaling_": Z(6), "EndScaling_": Z(-10)}
def bubble(): return {"name": "Bubble", "transform": {"position": [0.55, 1.75, 0]}, "components": [{"type": "ParticleSystem", "fields": {
    "sprite": F+"bubble_bored.svg", "playOnAwake": False, "loop": True, "duration": 2.4, "rateOverTime": 0, "burst": 1,
    "startLifetime": [2.4, 2.4], "startSpeed": [0.05, 0.05], "startSize": [0.9, 0.9], "endSize": 1.1,
    "startColor": "#FFFFFFFF", "endColor": "#FFFFFF00", "spreadAngle": 0, "sortingOrder": 3}}]}
for L in looks:
    dump(f'prefabs/floor/customer_{L}.json', {"name": "Customer", "active": False, "components": [
        {"type": "CoffeeCustomer", "fields": dict({"SplineWalker_": "Customer", "CustomerAnimator_": "Customer",
         "BoredMessage_": "Customer/Bubble", "BoredDuration_": 15, "NormalModel_": "Customer/Normal", "VipModel_": "Customer/Vip",
         "DrinkingTime_": 6}, **SCALE)},
        {"type": "CustomerWalker", "fields": {"Customer_": "Customer", "mode": 0}},
        {"type": "Animator", "fields": {"controller": f"asset:floor/customer_{L}"}}],
        "children": [
            {"name": "Normal", "components": [{"type": "SpriteRenderer", "fields": {"sprite": F+f"customer_{L}_walk1.svg", "pivot": [0.5, 0.05]}}]},
            {"name": "Vip", "active": False, "components": [{"type": "SpriteRenderer", "fields": {"sprite": F+"customer_vip_walk1.svg", "pivot": [0.5, 0.05]}}]},
            bubble()]})
dump('prefabs/floor/waitress.json', {"name": "Waitress", "active": False, "components": [
    {"type": "CoffeeWaitress", "fields": dict({"SplineWalker_": "Waitress", "WaitressAnimator_": "Waitress", "BoredMessage_": "Waitress/Bubble",
     "BoredDuration_": 5, "CoffeCup_": "Waitress/Cup"}, **SCALE)},
    {"type": "WaitressWalker", "fields": {"Waitress_": "Waitress", "mode": 0}},
    {"type": "Animator", "fields": {"controller": "asset:floor/waitress"}}],
    "children": [
        {"name": "Model", "components": [{"type": "SpriteRenderer", "fields": {"sprite": F+"waitress_idle.svg", "pivot": [0.5, 0.05]}}]},
        {"name": "Cup", "active": False, "transform": {"position": [0.42, 0.95, -0.02]}, "components": [{"type": "SpriteRenderer", "fields": {"sprite": F+"cup_tray.svg", "pivot": [0.5, 0.05], "sortingOrder": 1}}]},
        bubble()]})
dump('prefabs/floor/coffee_decor.json', {"name": "CoffeeDecoration", "active": False, "components": [
    {"type": "CoffeeDecoration", "fields": {"DisableDelay_": 1.5}},
    {"type": "SpriteRenderer", "fields": {"sprite": F+"cup_full.svg", "pivot": [0.5, 0.05], "sortingOrder": 2}}]})
dump('prefabs/floor/cup_slot.json', {"name": "CupSlot", "transform": {"scale": [0.7, 0.7, 0.7]}, "components": [
    {"type": "CoffeeCup", "fields": {"animator_": "CupSlot"}},
    {"type": "Animator", "fields": {"controller": "asset:floor/cup_slot"}},
    {"type": "SpriteRenderer", "fields": {"sprite": F+"cup_empty.svg", "pivot": [0.5, 0.05], "sortingOrder": 1}}]})
for pool, comp, pre, copies in [('customer', 'CoffeeCustomer', [f'prefab:floor/customer_{L}' for L in looks], 50),
                                ('waitress', 'CoffeeWaitress', ['prefab:floor/waitress'], 6),
                                ('coffee_decor', 'CoffeeDecoration', ['prefab:floor/coffee_decor'], 26)]:
    dump(f'assets/pools/{pool}.json', {"type": "PoolAsset", "fields": {
        "SceneObjectToPool_": pre, "NumberOfCopies_": copies, "Component_": comp}})

# ---- the floor of the café scene ----
DOOR = [-3.86, 0, Z(6.6)]  # under the door of the room art (its centre at x 295 of 1440)
BAR = [3.35, 0, Z(-8.9)]
cols = [-4.9, 0, 4.9]
rows = [4.4, 1.1, -2.2, -5.5]  # screen heights of the table rows, far to near
order = [(1, 1), (1, 0), (1, 2), (0, 1), (0, 0), (0, 2), (2, 1), (2, 0), (2, 2)]
# 9 tables of 2 seats, then the last 3 get... keep 12 tables: add a front row
order = [(0, 1), (1, 1), (2, 1), (0, 0), (1, 0), (2, 0), (0, 2), (1, 2), (2, 2)]
order = [(1, 0), (1, 2), (2, 0), (2, 2), (1, 1), (2, 1), (0, 0), (0, 2), (0, 1), (3, 0), (3, 2), (3, 1)]  # (row, column)
tables, roads = [], []
def seg(p0, p3, bend0, bend3):
    p1 = [p0[0] + bend0[0], 0, p0[2] + bend0[1]]
    p2 = [p3[0] + bend3[0], 0, p3[2] + bend3[1]]
    return [p0, [round(v, 2) for v in p1], [round(v, 2) for v in p2], p3]
for n, (r, c) in enumerate(order):
    x, z = cols[c], Z(rows[r])
    name = f"Table{n}"
    seats = []
    for side, sx in (("L", -1.0), ("R", 1.0)):
        seat_world = [round(x + sx, 2), 0, round(z + 0.12, 2)]
        road = f"Roads/Door_{name}_{side}"
        roads.append({"name": road.split('/')[1], "components": [{"type": "PathSpline", "fields": {
            "points": seg(DOOR, seat_world, (0.8, -2.5), (0, 2.5 if rows[r] < 3 else 1.2))}}]})
        seats.append({"name": f"Seat{side}", "transform": {"position": [sx, 0, 0.2]}, "components": [{"type": "TableSpace", "fields": {
            "RoadToTable_": "Floor/" + road, "CupPosition_": f"Floor/Tables/{name}/Cup{side}"}}],
            "children": [{"name": "Chair", "transform": {"position": [0, 0, 0.05]}, "components": [{"type": "SpriteRenderer", "fields": {
                "sprite": F + ("chair_left.svg" if side == "L" else "chair_right.svg"), "pivot": [0.5, 0.05]}}]}]})
    wr = f"Roads/Bar_{name}"
    roads.append({"name": wr.split('/')[1], "components": [{"type": "PathSpline", "fields": {
        "points": seg(BAR, [x, 0, round(z + 0.45, 2)], (0, 2.0), (0.6 if x > BAR[0] else -0.6, -2.0))}}]})
    tables.append({"name": name, "transform": {"position": [x, 0, z]}, "components": [
        {"type": "CoffeeTable", "fields": {"TableSpaces_": [f"Floor/Tables/{name}/SeatL", f"Floor/Tables/{name}/SeatR"],
         "WaitressRoad_": "Floor/" + wr, "DecreaseSpawnRate_": 0.25}},
        {"type": "SpriteRenderer", "fields": {"sprite": F + "table_round.svg", "pivot": [0.5, 0.05]}}],
        "children": seats + [
            {"name": "CupL", "transform": {"position": [-0.35, 0.95, -0.05]}},
            {"name": "CupR", "transform": {"position": [0.35, 0.95, -0.05]}}]})
# ---- the pile on each table: coin stacks shown one per waiting payment, its amount, the VIP's gems and glow ----
STACKS = [[0, 0, 0], [0.17, 0, 0.02], [-0.17, 0, 0.02], [0.02, 0.14, -0.01]]
# The piles hop when paid and when collected.
clip('pile_idle', [{"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]]]}], duration=0.1)
clip('pile_happy', [{"path": "", "property": "localScale", "interpolation": "smooth",
                     "keys": [[0, [1, 1, 1]], [0.1, [1.3, 1.3, 1]], [0.28, [1, 1, 1]]]}], duration=0.28)
dump('assets/floor/pile.json', {"type": "AnimatorController", "fields": {
    "parameters": [{"name": "amount", "type": "float"}, {"name": "Happy", "type": "trigger"}],
    "states": [{"name": "Idle", "motion": "asset:floor/pile_idle"}, {"name": "Happy", "motion": "asset:floor/pile_happy"}],
    "transitions": [{"from": "*", "to": "Happy", "conditions": [{"parameter": "Happy", "mode": "if"}]},
                    {"from": "Happy", "to": "Idle", "hasExitTime": True, "exitTime": 1, "conditions": []}]}})
def add_pile(table):
    name = table["name"]
    base = f"Floor/Tables/{name}"
    stacks = [{"name": f"Stack{i}", "transform": {"position": p}, "components": [{"type": "SpriteRenderer", "enabled": False, "fields": {
        "sprite": F + "coin_stack.svg", "pivot": [0.5, 0.1]}}]} for i, p in enumerate(STACKS)]
    table["children"] += [
        {"name": "MoneyPile", "transform": {"position": [0, 0.95, -0.08]}, "components": [{"type": "Animator", "fields": {
            "controller": "asset:floor/pile"}}],
         "children": stacks},
        # The amount in cream over a dark outline, so it reads over any floor: eight copies of the label in
        # ink, a hair's width around it, drawn first (the table keeps their texts with the label's).
        {"name": "MoneyValue", "transform": {"position": [0, 1.75, -0.1]}, "components": [{"type": "TextLabel", "fields": {
            "text": "", "fontSize": 0.55, "color": "#FBF6EEFF", "bold": True, "sortingLayer": 5, "sortingOrder": 1}}],
         "children": [{"name": f"Outline{i}", "transform": {"position": [round(0.045 * math.cos(i * math.pi / 4), 3),
                                                                         round(0.045 * math.sin(i * math.pi / 4), 3), 0]},
                       "components": [{"type": "TextLabel", "fields": {"text": "", "fontSize": 0.55, "color": "#3B2A20FF",
                                                                      "bold": True, "sortingLayer": 5}}]} for i in range(8)]},
        {"name": "GemPile", "transform": {"position": [-0.3, 0.97, -0.12]}, "components": [{"type": "Animator", "fields": {
            "controller": "asset:floor/pile"}}],
         "children": [{"name": "Gems", "components": [{"type": "SpriteRenderer", "enabled": False, "fields": {
             "sprite": F + "gem_pile.svg", "pivot": [0.5, 0.1]}}]}]},
        {"name": "VipGlow", "active": False, "transform": {"position": [0, 1.1, -0.15]}, "components": [{"type": "ParticleSystem", "fields": {
            "sprite": F + "vip_sparkle.svg", "loop": True, "rateOverTime": 8, "startLifetime": [1.0, 1.6],
            "startSpeed": [0.5, 0.9], "startSize": [0.4, 0.55], "endSize": 0.4, "spreadAngle": 60, "sortingLayer": 4}}]}]
    for c in table["components"]:
        if c["type"] == "CoffeeTable":
            c["fields"].update({"MoneyAnimator_": base + "/MoneyPile", "GemsAnimator_": base + "/GemPile",
                                "MoneyValue_": base + "/MoneyValue", "vipEffect_": base + "/VipGlow",
                                "MoneyStacks_": [f"{base}/MoneyPile/Stack{i}" for i in range(len(STACKS))]})
for t in tables:
    add_pile(t)
bar_z = Z(-10.2)
slots = []
for i in range(14):
    row, k = divmod(i, 7)
    slots.append({"name": f"Slot{i}", "transform": {"position": [round(-1.95 + k * 0.5, 2), 1.62 + row * 0.0, round(-0.05 - row * 0.0, 2)]}})
slots = slots[:13]
for i, s in enumerate(slots):
    row, k = divmod(i, 7)
    s["transform"]["position"] = [round(-2.0 + k * 0.48 + row * 0.24, 2), round(1.28 + row * 0.34, 2), round(-0.1 + row * 0.02, 3)]
waiting = [{"name": f"Point{i}", "transform": {"position": [x, 0, BAR[2]]}} for i, x in enumerate([3.35, -3.2, 4.35, -4.2, 5.35, -5.2])]
floor = {"name": "Floor", "children": [
    {"name": "Room", "transform": {"position": [0, 0, Z(0)], "scale": [1.07, 1.07, 1]}, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": F + "room.svg", "sortingLayer": -10}}]},
    {"name": "DoorMat", "transform": {"position": [DOOR[0], 0, DOOR[2] - 0.4]}, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": F + "door_mat.svg", "sortingLayer": -9}}]},
    {"name": "Shop", "components": [{"type": "CoffeeShop", "fields": {
        "CoffeeTables_": [f"Floor/Tables/Table{n}" for n in range(len(order))], "CoffeeBar_": "Floor/Bar",
        "ShopPoolingController_": "Pools", "CustomerDuration_": 5, "WaitressDuration_": 5}}]},
    {"name": "Spawner", "components": [{"type": "SpawnerScript", "fields": {
        "RandomMin_": 1, "RandomMax_": 5, "isRandomOn": True, "timeToNextSpawn_": 3, "timeToNextSpawnUserControlled": 3}}]},
    {"name": "Roads", "children": roads},
    {"name": "Tables", "children": tables},
    {"name": "Bar", "transform": {"position": [0, 0, bar_z]}, "components": [
        {"type": "CoffeeBar", "fields": {"CoffeeGenerator_": "Floor/Bar/Machine",
         "WaitingPoints_": [f"Floor/Bar/WaitingPoints/Point{i}" for i in range(6)],
         "MinimumOrderDelay_": 1, "MinimumGeneratorDelay_": 0.1}},
        {"type": "SpriteRenderer", "fields": {"sprite": F + "bar_counter.svg", "pivot": [0.5, 0.05]}}],
        "children": [
            {"name": "Machine", "transform": {"position": [1.5, 1.45, -0.2]}, "components": [
                {"type": "CoffeeGenerator", "fields": {"CoffeePot_": "Floor/Bar/Machine/Pot", "CoffeePositionsContainer_": "Floor/Bar/CupSlots",
                 "CoffeePlaceholderTemplate_": "prefab:floor/cup_slot", "ReadyParticles_": "Floor/Bar/Machine/Steam"}},
                {"type": "SpriteRenderer", "fields": {"sprite": F + "coffee_machine.svg", "pivot": [0.5, 0.05]}}],
             "children": [
                {"name": "Pot", "transform": {"position": [0.95, 0, -0.05]}, "components": [
                    {"type": "SpriteRenderer", "fields": {"sprite": F + "coffee_pot.svg", "pivot": [0.5, 0.05], "sortingOrder": 1}}]},
                {"name": "Steam", "transform": {"position": [0, 1.6, -0.1]}, "components": [{"type": "ParticleSystem", "fields": {
                    "sprite": "sprites/gallery/puff.svg", "playOnAwake": False, "rateOverTime": 4, "startLifetime": [0.8, 1.2],
                    "startSpeed": [0.6, 0.9], "startSize": [0.25, 0.35], "endSize": 0.3, "startColor": "#FFF6E0DD",
                    "endColor": "#FFF6E000", "sortingOrder": 2}}]}]},
            {"name": "CupSlots", "children": slots},
            {"name": "WaitingPoints", "transform": {"position": [0, 0, 0]}, "children": []}]},
]}
# waiting points are world positions: keep them under the floor root instead of the bar
floor["children"][-1]["children"][-1]["transform"]["position"] = [0, 0, round(BAR[2] - bar_z, 2)]
floor["children"][-1]["children"][-1]["children"] = [{"name": w["name"], "transform": {"position": [w["transform"]["position"][0], 0, 0]}} for w in waiting]

# ---- tap targets: the tables on the table layer, the room's floor on the floor layer ----
TABLE_LAYER, FLOOR_LAYER = 8, 9
def add_tap_colliders(floor, tables):
    for t in tables:
        t["layer"] = TABLE_LAYER
        t["components"].append({"type": "BoxCollider", "fields": {"center": [0, 0.75, 0], "size": [2.6, 1.6, 1.4]}})
    floor["children"].append({"name": "FloorCollider", "layer": FLOOR_LAYER, "transform": {"position": [0, -0.05, Z(0)]},
        "components": [{"type": "BoxCollider", "fields": {"size": [24, 0.1, 50]}}]})
add_tap_colliders(floor, tables)


def pot_tap(floor):
    """The pot's tap target: a collider over the pot that runs the shop's pot tap (a rush of speed)."""
    shop = next(c for c in floor["children"] if c["name"] == "Shop")["components"][0]["fields"]
    shop.update({"BoostType_": 3, "TimeBoostButton_": "Floor/Bar/Machine/Pot/Tap"})
    bar = next(c for c in floor["children"] if c["name"] == "Bar")
    machine = next(c for c in bar["children"] if c["name"] == "Machine")
    pot = next(c for c in machine["children"] if c["name"] == "Pot")
    pot["children"] = [{"name": "Tap", "components": [
        {"type": "BoxCollider", "fields": {"center": [0, 0.6, 0], "size": [1.3, 1.5, 1.0]}},
        {"type": "BoostTapTarget", "fields": {"onTap": [{"target": "Floor/Shop", "method": "CoffeeShop.BoostShop"}]}}]}]
    # The speed dial beside the pot; its hand turns about the dial's centre.
    machine["children"].append({"name": "Dial", "transform": {"position": [1.65, 0.55, -0.1]}, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": F + "boost_dial.svg", "sortingOrder": 2}},
        {"type": "BoostTimerButton", "fields": {"Pointer_": "Floor/Bar/Machine/Dial/Hand"}}],
        "children": [{"name": "Hand", "transform": {"position": [0, 0.01, -0.01]}, "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": F + "boost_dial_hand.svg", "pivot": [0.5, 0.17],
                                                  "sortingOrder": 3}}]}]})
    generator = next(c for c in machine["components"] if c["type"] == "CoffeeGenerator")["fields"]
    generator["BoostTimeButton_"] = "Floor/Bar/Machine/Dial"


pot_tap(floor)


# ---- town looks: the places each town re-dresses (ChangingAssets.type numbers; looks in the World records) ----
def dress_for_towns(floor):
    place = lambda t: {"type": "ChangeableAssetPlace", "fields": {"typeOfAsset_": t}}
    def child(name):
        return next(c for c in floor["children"] if c["name"] == name)
    child("Room")["components"].append(place(5))
    # Wall and floor going on beside the art on screens wider than 9:16, re-dressed with the room.
    from make_town_looks import sides_template
    child("Room").setdefault("children", []).append({"name": "Sides", "components": [place(4)], "children": [
        sides_template(lambda side: F + f"room_side_{side}.svg")]})
    # The sprite table of ChangeableAssetComponent: rows CaffeeCupSprite (A empty, B full), Avatar, Bar,
    # Floor; one entry per town index, in the default play order.
    import sys
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__))))
    from make_towns import TOWNS, PLAY_ORDER
    keys = [next(t[1] for t in TOWNS if t[0] == n) for n in PLAY_ORDER]
    row = lambda name, files: {"name": name, "world": [{"Elements": [f"sprites/towns/{k}/{f}" for f in files]} for k in keys]}
    floor["children"].append({"name": "Looks", "components": [{"type": "ChangeableAssetComponentManager", "fields": {
        "Types_": [row("CaffeeCupSprite", ["cup_empty.svg", "cup_full.svg"]), row("Avatar", ["manager.svg"]),
                   row("Bar", ["bar.svg"]), row("Floor", ["room.svg"])]}}]})
    child("Bar")["components"].append(place(11))
    for table in child("Tables")["children"]:
        # Tables and chairs take a template as their child: the sprite moves to a "Look" object of its own,
        # since the table's other children are its seats and cups.
        sprite = next(c for c in table["components"] if c["type"] == "SpriteRenderer")
        table["components"].remove(sprite)
        table["children"].insert(0, {"name": "Look", "components": [place(1)],
                                     "children": [{"name": "Model", "components": [sprite]}]})
        for seat in table["children"]:
            for chair in seat.get("children", []):
                if chair["name"] != "Chair":
                    continue
                sprite = chair["components"].pop()
                sprite["fields"]["sprite"] = F + "chair_left.svg"
                if seat["name"] == "SeatR":  # one chair for both sides: the right one is mirrored
                    chair["transform"]["scale"] = [-1, 1, 1]
                chair["components"] = [place(2)]
                chair["children"] = [{"name": "Model", "components": [sprite]}]
        for pile in table["children"]:
            if pile["name"] == "MoneyPile":
                for stack in pile["children"]:
                    stack["components"].append({"type": "ChangeableSpriteRenderer"})


def dress_prefabs():
    place = lambda t: {"type": "ChangeableAssetPlace", "fields": {"typeOfAsset_": t}}
    decor = json.load(open('prefabs/floor/coffee_decor.json'))
    decor["components"].append(place(12))
    dump('prefabs/floor/coffee_decor.json', decor)
    waitress = json.load(open('prefabs/floor/waitress.json'))
    next(c for c in waitress["children"] if c["name"] == "Cup")["components"].append(place(13))
    dump('prefabs/floor/waitress.json', waitress)


dress_for_towns(floor)
dress_prefabs()



# ---- the side businesses in the front corners beside the bar, on the pickup layer ----
D = 'sprites/daily/'
PICKUP_LAYER = 10
def side_sparkle(name, sprite, active=False):
    return {"name": name, "active": active, "transform": {"position": [0, 1.4, -0.2]}, "components": [{"type": "ParticleSystem", "fields": {
        "sprite": sprite, "loop": True, "rateOverTime": 6, "startLifetime": [1.0, 1.6], "startSpeed": [0.5, 0.9],
        "startSize": [0.4, 0.55], "endSize": 0.4, "spreadAngle": 60, "sortingLayer": 4}}]}
def side_label(y):
    return {"name": "Value", "transform": {"position": [0, y, -0.25]}, "components": [{"type": "TextLabel", "fields": {
        "text": "", "fontSize": 0.55, "color": "#5C3B28FF", "bold": True, "sortingLayer": 5}}]}
cake = {"name": "CakeShop", "layer": PICKUP_LAYER, "transform": {"position": [-4.35, 0, Z(-8.9)]}, "components": [
    {"type": "CakeShop", "fields": {"GemsAnimator_": "Floor/CakeShop/GemPile", "GemsValue_": "Floor/CakeShop/Value",
     "CakeShopAnimator_": "Floor/CakeShop", "CakeShop_": "Floor/CakeShop/Model", "CakeShopEnabledTexture_": D + "cake_shop.svg",
     "CakeGuy_": "Floor/CakeShop/Baker", "CakeGuyModelEnabledTexture_": D + "cake_shop_baker.svg",
     "VipEffect_": "Floor/CakeShop/Sparkle"}},
    {"type": "Animator", "fields": {"controller": "asset:floor/pile"}},
    {"type": "BoxCollider", "fields": {"center": [0, 1.3, 0], "size": [2.6, 2.8, 1.4]}}], "children": [
    {"name": "Model", "components": [{"type": "SpriteRenderer", "fields": {"sprite": D + "cake_shop.svg", "pivot": [0.5, 0.035]}}]},
    {"name": "Baker", "transform": {"position": [1.25, 0, -0.3]}, "components": [{"type": "SpriteRenderer", "fields": {
        "sprite": D + "cake_shop_baker.svg", "pivot": [0.5, 0.04], "sortingOrder": 1}}]},
    {"name": "GemPile", "transform": {"position": [0, 2.75, -0.2]}, "components": [{"type": "Animator", "fields": {"controller": "asset:floor/pile"}}],
     "children": [{"name": f"Gems{i}", "transform": {"position": p}, "components": [{"type": "SpriteRenderer", "enabled": False, "fields": {
         "sprite": F + "gem_pile.svg", "pivot": [0.5, 0.1], "sortingOrder": 2}}]} for i, p in enumerate([[0, 0, 0], [-0.3, -0.05, 0.01], [0.3, -0.05, 0.01]])]},
    side_label(3.55), side_sparkle("Sparkle", F + "vip_sparkle.svg")]}
stand = {"name": "CoffeeToGo", "layer": PICKUP_LAYER, "transform": {"position": [5.0, 0, Z(-8.9)]}, "components": [
    {"type": "CoffeeToGo", "fields": {"MoneyAnimator_": "Floor/CoffeeToGo/MoneyPile", "Animator_": "Floor/CoffeeToGo",
     "Particles_": "Floor/CoffeeToGo/Coins", "MoneyValue_": "Floor/CoffeeToGo/Value", "CTGModel_": "Floor/CoffeeToGo/Model",
     "CTGColorized_": D + "coffee_to_go.svg", "CTGShadowed_": D + "coffee_to_go_shadow.svg", "CTGCupModel_": "Floor/CoffeeToGo/Cup",
     "CTGCupColorized_": D + "ctg_cup.svg", "CTGCupShadowed_": D + "ctg_cup_shadow.svg"}},
    {"type": "Animator", "fields": {"controller": "asset:floor/pile"}},
    {"type": "BoxCollider", "fields": {"center": [0, 1.2, 0], "size": [2.4, 2.6, 1.4]}}], "children": [
    {"name": "Model", "components": [{"type": "SpriteRenderer", "fields": {"sprite": D + "coffee_to_go_shadow.svg", "pivot": [0.5, 0.04]}}]},
    {"name": "Cup", "transform": {"position": [0, 2.0, -0.1]}, "components": [{"type": "SpriteRenderer", "fields": {
        "sprite": D + "ctg_cup_shadow.svg", "pivot": [0.5, 0.05], "sortingOrder": 1}}]},
    {"name": "MoneyPile", "transform": {"position": [-0.55, 1.25, -0.25]}, "components": [{"type": "Animator", "fields": {"controller": "asset:floor/pile"}}],
     "children": [{"name": f"Stack{i}", "transform": {"position": p}, "components": [{"type": "SpriteRenderer", "enabled": False, "fields": {
         "sprite": F + "coin_stack.svg", "pivot": [0.5, 0.1], "sortingOrder": 2}}]} for i, p in enumerate(STACKS)]},
    side_label(3.95), side_sparkle("Coins", F + "coin_stack.svg")]}
# The walking VIP is drawn with the boosts (scripts/make_boosts.py).
floor['children'] += [cake, stand, {"prefab": "cafe/vip_walker"}]
next(c for c in floor["children"] if c["name"] == "Shop")["components"][0]["fields"].update(
    {"CTGColliders_": "Floor/CoffeeToGo", "CSColliders_": "Floor/CakeShop"})
dump('prefabs/cafe/floor.json', floor)


def screen_fit(floor):
    """The screen fit: each table with the roads to its seats and the waitress's road, to move them
    in on tall phones and out on wider screens."""
    tables = next(c for c in floor["children"] if c["name"] == "Tables")
    rows = []
    for t in tables["children"]:
        ct = next(c for c in t["components"] if c["type"] == "CoffeeTable")["fields"]
        roads = []
        for s in ct["TableSpaces_"]:
            seat = next(c for c in t["children"] if "Floor/Tables/" + t["name"] + "/" + c["name"] == s)
            roads.append(next(c for c in seat["components"] if c["type"] == "TableSpace")["fields"]["RoadToTable_"])
        rows.append({"coffeeTable": "Floor/Tables/" + t["name"], "tableSpaces": roads, "waitressRoad": ct["WaitressRoad_"]})
    # The floor is laid out about x = 0; the room's sides go on past its art, so wider screens push the
    # tables out up to the component's own limit.
    return {"name": "ScreenFit", "components": [
        {"type": "ResolutionManager", "fields": {"middle": 0, "Tables_": rows}}]}


dump('prefabs/cafe/screen_fit.json', screen_fit(floor))
