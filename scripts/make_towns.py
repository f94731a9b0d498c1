#!/usr/bin/env python3
"""Writes the towns catalogue under content/assets: seven towns, their play-order economy slots and
the level tables of every slot at prestige levels 0 to 3. Run it after changing a number here; the
output is committed, so the game never needs Python; run scripts/regen after a change."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated

# World number, asset name, town name, currency, manager, theme colours (ribbon, marked text, shadow).
TOWNS = [
    (1, "newyork", "New York", 0, "Maggie", "#E0563FFF", "#F2B33DFF", "#8C2F22FF"),
    (2, "tokyo", "Tokyo", 1, "Haru", "#E87A9AFF", "#F6C1CFFF", "#9A3E5BFF"),
    (3, "london", "London", 2, "Edith", "#3F6FB5FF", "#F0D06AFF", "#25457AFF"),
    (4, "shanghai", "Shanghai", 3, "Mei", "#C8423BFF", "#F4C542FF", "#7E2621FF"),
    (5, "moscow", "Moscow", 5, "Vera", "#5C8F6BFF", "#EFD9A7FF", "#35573FFF"),
    (6, "rome", "Rome", 6, "Giulia", "#D9833BFF", "#F7D37EFF", "#8A4C1DFF"),
    (7, "paris", "Paris", 7, "Amélie", "#7A5BB5FF", "#F1C7E8FF", "#4A3476FF"),
]
# The default play order of world numbers; economy slot i belongs to the town at index i.
PLAY_ORDER = [6, 3, 4, 5, 7, 2, 1]
LIKES = [0, 1700, 50000, 175000, 375000, 850000, 1900000]
GEMS = [0, 60, 120, 180, 250, 320, 400]

# Level tables. A floor serves min(cups per brew, 2 x waitresses, seats) coffees per brew of
# 4 x the waitress walk (the profit formula), so cups, waitresses and seats grow together; the
# counter holds 13 cups at most. Waitress and generator tables are equally long in every town, so a
# town's saved levels always lie within any other town's tables (the map reads them that way).
SEATS = 24                      # seats to buy; the table has one more entry (entry 0 is never charged)
CUPS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]
WAITRESSES = [1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6]
MANAGER_LEVELS = 10
TAPBOOST_LEVELS = 8
assert len(CUPS) == len(WAITRESSES)

# Prices in coffees of the town: base x growth ** level. Tuned with `./play --headless --autoplay`
# so that the first town's last seat comes after about three hours of play.
SEAT_PRICE = (3, 1.21)
GENERATOR_PRICE = (5, 1.45)
WAITRESS_PRICE = (6, 1.45)
MANAGER_PRICE = (12, 1.75)
TAPBOOST_PRICE = (12, 1.55)


def coffee_price(slot, prestige):
    """Later towns and higher prestige levels pay more per coffee."""
    return int(round(5 * (4 ** slot) * (1 + 0.5 * prestige)))


def cost_scale(slot, prestige):
    """What a coffee's worth of upgrade costs: prices grow slower with prestige than the coffee."""
    return 5 * (4 ** slot) * (1 + 0.3 * prestige)


def prestige_experience(slot, prestige):
    """Collections a star takes: the first town's first star after about two hours of play (the
    prestige tutorial needs at least 5000), each later star and town asking for more."""
    return 5000 * (prestige + 1) + 2500 * slot


def table(levels, price, scale, make):
    base, growth = price
    rows = []
    for level in range(levels):
        fields = {"upgradeCost_": 0.0 if level == 0 else float(round(scale * base * growth ** level))}
        fields.update(make(level))
        rows.append(fields)
    return rows


def world_data(slot, prestige):
    c = coffee_price(slot, prestige)
    k = cost_scale(slot, prestige)
    seats = [0] + [int(round(k * SEAT_PRICE[0] * SEAT_PRICE[1] ** n)) for n in range(1, SEATS + 1)]
    rush = {"easeInOut": [0, 0, 0.5, 1]}
    return {
        "type": "WorldData",
        "fields": {
            "CoffePrice_": c,
            "Fame_": LIKES[slot],
            "WorldPrice_": 0 if slot == 0 else int(25000 * 9 ** (slot - 1)),
            "WorldPriceGems_": GEMS[slot],
            "PrestigeExperience_": prestige_experience(slot, prestige),
            "SeatUpgrades_": seats,
            "WaitressUpgrades_": [{"type": "WaitressUpgrade", "fields": f} for f in table(
                len(WAITRESSES), WAITRESS_PRICE, k, lambda l: {"WaitressAmount_": WAITRESSES[l], "TimeToArrive_": 1.0})],
            "ManagerUpgrades_": [{"type": "ManagerUpgrade", "fields": f} for f in table(
                MANAGER_LEVELS, MANAGER_PRICE, k, lambda l: {"CoffeeCreationSpeed_": round(1 + 0.1 * l, 2)})],
            "GeneratorUpgrades_": [{"type": "CoffeeGeneratorUpgrade", "fields": f} for f in table(
                len(CUPS), GENERATOR_PRICE, k,
                lambda l: {"CoffeeMadePerOverflow_": CUPS[l], "NumberOfAvailableCoffee_": CUPS[l] + 1})],
            "TapBoostUpgrades_": [{"type": "TapBoostUpgrade", "fields": f} for f in table(
                TAPBOOST_LEVELS, TAPBOOST_PRICE, k,
                lambda l: {"BoostWaitressValue_": round(0.1 + 0.02 * l, 3),
                           "BoostGeneratorValue_": round(0.1 + 0.02 * l, 3),
                           "BoostCustomerValue_": round(0.1 + 0.02 * l, 3),
                           "BoostTimeScaleValue_": round(0.5 + 0.1 * l, 3),
                           "BoostTimeScaleDuration_": round(0.5 + 0.05 * l, 3),
                           "IdleEarnMoneyScaleValue_": 1.0, "RushCurve_": rush})],
        },
    }


def look_fields(key):
    """The town's look: its manager, its coins and what it puts on the café's neutral objects. The
    sprites and templates are written by scripts/make_town_looks.py."""
    d = "sprites/towns/%s/" % key
    manager = d + "manager.svg"
    starred = d + "manager_upgraded.svg"
    sprite = lambda t, name: {"AssetType_": t, "Asset_": {"AssetObjectSprite": d + name}}
    placed = lambda t, name: {"AssetType_": t, "Asset_": {"AssetObject": "prefab:towns/%s_%s" % (key, name)}}
    return {
        # One portrait drawn at 200 units serves the three sizes; the upgraded look wears the star.
        "BigAvatar_": manager, "BigAvatarUpgraded_": starred, "SmallAvatar_": manager,
        "SmallAvatarUpgraded_": starred, "SmallLockedAvatar_": d + "manager_locked.svg",
        "MenuAvatar_": manager, "MenuAvatarUpgraded_": starred,
        "BarSprite_": d + "bar.svg", "VIPAvatar_": d + "vip.svg", "flag_": d + "flag.svg",
        "MapButtonImage_": d + "map_button.svg",
        "Coin_": d + "coin.svg", "Coin2d_": d + "coin2d.svg", "Coin2dGrey_": d + "coin2d_grey.svg",
        "CoinStack_": d + "coin_stack.svg", "CoinMaterial_": d + "coin.svg",
        # ChangingAssets.type: table 1, hoker 2, floor 5, coin stack 6 and 7, Bar 11, Cup 12, Cup_plate 13.
        "ChangeableAssets_": [placed(1, "table"), placed(2, "chair"), sprite(5, "room.svg"),
                              sprite(6, "coin_stack.svg"), sprite(7, "coin_stack.svg"), sprite(11, "bar.svg"),
                              sprite(12, "cup_full.svg"), sprite(13, "cup_tray.svg")],
    }


def write(name, doc):
    generated.write_json("assets/" + name + ".json", doc, ensure_ascii=False)


def main():
    by_number = {t[0]: t for t in TOWNS}
    for number, key, name, currency, manager, ribbon, marked, shadow in TOWNS:
        write("worlds/" + key, {"type": "World", "fields": {
            # The name, description and welcome are terms of content/i18n (scripts/make_i18n.py).
            "WorldName_": "CITY_NAME_" + key.upper(), "WorldDescription_": "CITY_DESCRIPTION_" + key.upper(),
            "WorldWelcome_": "CITY_WELCOME_" + key.upper(),
            "World_ID": number, "ManagerName_": manager, "Currency_": currency,
            # A localization term: the town's own welcome, with its manager's name in brackets.
            "WorldGreetings_": "WELCOME_GREETING_" + name.replace(" ", "").upper(),
            "Ribbon_mask_": ribbon, "MarkedText_": marked, "Ribbon_shadows_": shadow, **look_fields(key)}})
    slots = []
    for slot, number in enumerate(PLAY_ORDER):
        levels = []
        for prestige in range(4):
            asset = "worlddata/%s_p%d" % (by_number[number][1], prestige)
            write(asset, world_data(slot, prestige))
            levels.append("asset:" + asset)
        slots.append({"WorldData_": levels})
    write("worlds/all", {"type": "AllWorlds", "fields": {
        "Worlds_": ["asset:worlds/" + t[1] for t in TOWNS], "WorldInfo_": slots}})


if __name__ == "__main__":
    main()
