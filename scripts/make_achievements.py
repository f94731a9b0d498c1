#!/usr/bin/env python3
"""The achievements screen, content/prefabs/cafe/popups/achievements.json: one line per lifetime
statistic with its tiers. Edit the tiers here and run scripts/regen."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated
from ui_parts import INK, BROWN, WHITE, UI, rect, fill, image, text, term, outline, obj, close_button, images

A = "Screens/PopUps/Achievements"
LINES = A + "/PopUp/Window/List/Viewport/Lines"

# Per statistic (in type order): its title term and its tiers (requirement, gems, money). The money
# is paid in the current town's currency.
TIERS = [
    ("EarnedMoney", "ACH_EARNED_MONEY", [(1000, 2, 100), (50000, 5, 2500), (1000000, 10, 25000), (50000000, 20, 500000), (1000000000, 40, 5000000)]),
    ("EarnedGems", "ACH_EARNED_GEMS", [(10, 1, 500), (50, 2, 2500), (200, 5, 10000), (1000, 10, 50000)]),
    ("SpentGems", "ACH_SPENT_GEMS", [(10, 2, 500), (50, 5, 2500), (200, 10, 10000), (1000, 20, 50000)]),
    # Towns bought with gems: six can be bought. The first start reports the first tier finished (the
    # free café counts towards it) but only a purchase makes it collectable.
    ("BoughtCafeterias", "ACH_BOUGHT_CAFETERIAS", [(1, 5, 1000), (2, 10, 5000), (4, 20, 25000), (6, 50, 100000)]),
    ("EarnedPrestigeStars", "ACH_EARNED_PRESTIGE_STARS", [(1, 5, 1000), (3, 10, 5000), (7, 20, 25000), (14, 40, 100000), (21, 80, 500000)]),
    ("HiredWaitresses", "ACH_HIRED_WAITRESSES", [(1, 2, 200), (5, 5, 1000), (11, 10, 5000), (30, 20, 25000), (66, 40, 100000)]),
    ("UpgradedCoffeeMakers", "ACH_UPGRADED_COFFEE_MAKERS", [(1, 2, 200), (5, 5, 1000), (7, 10, 5000), (20, 20, 25000), (49, 40, 100000)]),
    ("BoughtSeats", "ACH_BOUGHT_SEATS", [(5, 2, 200), (24, 5, 1000), (60, 10, 5000), (168, 40, 100000)]),
    ("BoughtCups", "ACH_BOUGHT_CUPS", [(3, 2, 200), (11, 5, 1000), (30, 10, 5000), (77, 40, 100000)]),
    ("TappedOnCoffeeMaker", "ACH_TAPPED_ON_COFFEE_MAKER", [(50, 2, 200), (500, 5, 1000), (5000, 10, 5000), (50000, 40, 100000)]),
    ("ServedCustomers", "ACH_SERVED_CUSTOMERS", [(100, 2, 200), (1000, 5, 1000), (10000, 10, 5000), (100000, 20, 25000), (1000000, 50, 250000)]),
    ("ServedVIP", "ACH_SERVED_VIP", [(1, 2, 200), (10, 5, 1000), (50, 10, 5000), (200, 40, 100000)]),
    ("WatchedAds", "ACH_WATCHED_ADS", [(1, 2, 200), (10, 5, 1000), (50, 10, 5000)]),
    ("UsedBoosts", "ACH_USED_BOOSTS", [(1, 2, 200), (10, 5, 1000), (50, 10, 5000), (250, 40, 100000)]),
]
# Nothing counts the adverts watched yet: that line stays out of sight until something does.
HIDDEN = {"WatchedAds"}
LINE_H = 300


def line(index, kind, title, tiers):
    p = LINES + "/" + kind
    group = {"type": "AchievementGroup", "fields": {
        "Type_": index,
        "Achievements_": [{"title": title, "requirement": r, "gems": g, "money": m} for r, g, m in tiers],
        "ProgressStarTemplate_": p + "/StarTemplate", "StarFullSprite_": UI + "icon_star.svg",
        "TitleText_": p + "/Title", "ProgressText_": p + "/Bar/Progress", "ProgressBar_": p + "/Bar/Fill",
        "ProgressStars_": p + "/Stars", "MoneyRewardAmountText_": p + "/Rewards/Money",
        "GemsRewardAmountText_": p + "/Rewards/Gems", "CanCollectButton_": p + "/Collect",
        "CannotCollectButton_": p + "/NotYet"}}
    return obj(kind, [rect((0.5, 1), pivot=(0.5, 1), size=(1120, LINE_H)), image("panel_inset.svg", 48), group], [
        obj("Title", [rect((0, 1), pivot=(0, 1), pos=(40, -24), size=(600, 80)), text("", 56, INK, True, 3, 30),
                      term(title)]),
        obj("Stars", [rect((1, 1), pivot=(1, 1), pos=(-36, -28), size=(380, 70)),
                      {"type": "HorizontalLayoutGroup", "fields": {"spacing": 6, "childAlignment": 5,
                                                                    "childControlWidth": False,
                                                                    "childControlHeight": False}}]),
        obj("StarTemplate", [rect((0.5, 0.5), size=(68, 68)), image("icon_star_empty.svg")], active=False),
        obj("Bar", [rect((0, 0), pivot=(0, 0), pos=(40, 108), size=(660, 70)), image("bar_track.svg", 30)], [
            obj("Fill", [fill((12, 12)), image("bar_fill.svg", imageType=2, fillMethod=0, fillOrigin=0)]),
            obj("Progress", [fill(pos=(0, 2)), text("0 / 0", 44, WHITE, True, best=24), outline()]),
        ]),
        obj("Rewards", [rect((0, 0), pivot=(0, 0), pos=(40, 24), size=(660, 70))], [
            # The money is paid in the current town's currency: its coin.
            obj("CoinIcon", [rect((0, 0.5), pos=(32, 0), size=(64, 64)), image("hud_coin.svg"), images(5)]),
            obj("Money", [rect((0, 0.5), pivot=(0, 0.5), pos=(76, 2), size=(250, 64)), text("0", 46, BROWN, True, 3, 24)]),
            obj("GemIcon", [rect((0, 0.5), pos=(372, 0), size=(64, 64)), image("hud_gem.svg")]),
            obj("Gems", [rect((0, 0.5), pivot=(0, 0.5), pos=(416, 2), size=(240, 64)), text("0", 46, BROWN, True, 3, 24)]),
        ]),
        obj("Collect", [rect((1, 0), pivot=(1, 0), pos=(-36, 30), size=(340, 150)), image("button_green.svg", 60, True),
                        {"type": "Button"}],
            [obj("Label", [fill((30, 0), pos=(0, 8)), text("Collect", 52, WHITE, True, best=26), outline(), term("ACH_COLLECT")])],
            active=False),
        obj("NotYet", [rect((1, 0), pivot=(1, 0), pos=(-36, 30), size=(340, 150)), image("button_grey.svg", 60)],
            [obj("Label", [fill((30, 0), pos=(0, 8)), text("In progress", 44, WHITE, True, best=22), term("ACH_IN_PROGRESS")])]),
    ], active=kind not in HIDDEN)


def screen():
    lines = [line(i, kind, title, tiers) for i, (kind, title, tiers) in enumerate(TIERS)]
    shown = sum(1 for kind, _, _ in TIERS if kind not in HIDDEN)
    content_h = shown * LINE_H + (shown - 1) * 24 + 48
    popup = obj("PopUp", [fill()], [
        obj("Window", [rect((0.5, 0.5), pos=(0, -40), size=(1260, 2040)), image("panel.svg", 72, True)], [
            # The screen shows its own child, not through the base screen, so its ribbon keeps one colour.
            obj("Header", [rect((0.5, 1), pos=(0, 20), size=(900, 180)), image("ribbon.svg", 60, color="#D9833BFF")],
                [obj("Title", [fill((80, 20), pos=(0, 10)), text("Achievements", 84, WHITE, True, best=40), outline(),
                               term("POPUP_ACHIEVEMENTS")])]),
            obj("List", [rect((0, 0), (1, 1), pos=(0, -70), size=(-80, -240)),
                         {"type": "ScrollRect", "fields": {"content": LINES, "viewport": A + "/PopUp/Window/List/Viewport",
                                                           "horizontal": False, "vertical": True}}], [
                obj("Viewport", [fill(), image("panel_inset.svg", 48, True, color="#FFFFFF00")], [
                    obj("Lines", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, content_h)),
                                  {"type": "VerticalLayoutGroup", "fields": {
                                      "spacing": 24, "childAlignment": 1, "childControlWidth": False,
                                      "childControlHeight": False,
                                      "padding": {"left": 0, "right": 0, "top": 24, "bottom": 24}}}], lines)]),
            ]),
            close_button(A, "AchievementsPopUp.Close"),
        ]),
    ], active=False)
    widget = {"type": "AchievementsPopUp", "fields": {
        "PopUp_": A + "/PopUp", "Achievements_": LINES,
        "AchievementGroups_": [LINES + "/" + kind for kind, _, _ in TIERS]}}
    # The screen's object stays active: showing and hiding switch its visible child.
    return obj("Achievements", [fill(), widget], [popup])


generated.write_json('prefabs/cafe/popups/achievements.json', screen())
