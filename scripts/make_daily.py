#!/usr/bin/env python3
"""The side businesses' screens and the daily gift (prefabs/cafe/popups: cake_shop_screen, coffee_to_go,
daily_reward; prefabs/daily: the gift tiles). Run scripts/regen after changing them here."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated
from ui_parts import INK, BROWN, WHITE, UI, rect, fill, image, text, term, outline, button, call, obj, close_button, \
    child, colour, images

D = "sprites/daily/"


def title(label, key):
    return obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -70), (-260, 130)), text(label, 84, INK, True, best=40),
                         term(key)])


def prize_row(name, y, icon, value_path_name="Value"):
    return obj(name, [rect((0.5, 1), pos=(0, y), size=(640, 150)), image("panel_inset.svg", 48)], [
        obj("Icon", [rect((0, 0.5), pos=(100, 4), size=(110, 110)), image(icon)]),
        obj(value_path_name, [fill((240, 0), pos=(60, 4)), text("0", 84, INK, True, 3, 40)])])


def timer(y):
    return obj("Timer", [rect((0.5, 1), pos=(0, y), size=(640, 130)), image("hud_pill.svg", 50)],
               [obj("Text", [fill((40, 0), pos=(0, 4)), text("00:00:00", 72, INK, True)])], active=False)


def wide_button(path, label, key, calls, sprite="button_green.svg", name_suffix=""):
    return obj("Button", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 110), size=(660, 190)), image(sprite, 60, True),
                          button(calls)], label)


# ---- the cake shop's screen ----
C = "Screens/PopUps/CakeShopScreen"
cake = obj("CakeShopScreen", [fill(), {"type": "CanvasGroup"}, {"type": "CakeShopPopup", "fields": {
    "BuyButton_": C + "/Window/Button", "AfterBuyText_": C + "/Window/Description",
    "AfterBuyButtonText_": C + "/Window/Button/Label", "TimerText_": C + "/Window/Timer",
    "PrizeText_": C + "/Window/Prize/Value"}}], [
    obj("Window", [rect((0.5, 0.5), pos=(0, -40), size=(1120, 1500)), image("panel.svg", 72, True)], [
        title("Cake shop", "CAKE_SHOP_TITLE"),
        obj("Art", [rect((0.5, 1), pos=(0, -440), size=(420, 452)), image(D + "cake_shop.svg")]),
        prize_row("Prize", -700, "hud_gem.svg"),
        obj("Description", [rect((0, 1), (1, 1), (0.5, 1), (0, -850), (-180, 190)),
                            text("Fresh gems every day! The next batch is ready in:", 52, BROWN, best=28),
                            term("CAKE_SHOP_DESCRIPTION")], active=False),
        timer(-1060),
        wide_button(C, [obj("Label", [fill(pos=(0, 10)), text("OK", 76, WHITE, True), outline(), term("CAKE_SHOP_BUTTON")],
                            active=False)], None, [call(C, "CakeShopPopup.ConfirmBuy")]),
        close_button(C, "CakeShopPopup.Close"),
    ]),
], active=False)

# ---- the coffee-to-go stand's screen ----
G = "Screens/PopUps/CoffeeToGo"
ctg = obj("CoffeeToGo", [fill(), {"type": "CanvasGroup"}, {"type": "CTGPopup", "fields": {
    "ScreenText_": G + "/Window/Buy/Price/Value", "MoneyPrizeText_": G + "/Window/Money/Value",
    "FamePrizeText_": G + "/Window/Likes/Value", "BuyButton_": G + "/Window/Buy",
    "BeforeBuyText_": G + "/Window/Offer", "AfterBuyText_": G + "/Window/Running",
    "BeforeBuyButtonText_": G + "/Window/Buy/Label", "AfterBuyButtonText_": G + "/Window/Buy/Collect",
    "HardCurencyPrice": G + "/Window/Buy/Price", "TimerText_": G + "/Window/Timer"}}], [
    obj("Window", [rect((0.5, 0.5), pos=(0, -40), size=(1120, 1600)), image("panel.svg", 72, True)], [
        title("Coffee to go", "COFFEE_TO_GO_TITLE"),
        obj("Art", [rect((0.5, 1), pos=(0, -400), size=(400, 383)), image(D + "coffee_to_go.svg")]),
        prize_row("Money", -640, "hud_coin.svg"),
        prize_row("Likes", -810, "hud_like.svg"),
        obj("Offer", [rect((0, 1), (1, 1), (0.5, 1), (0, -980), (-180, 190)),
                      text("Open a coffee-to-go stand: it pays coins and likes every day.", 52, BROWN, best=28),
                      term("COFFEE_TO_GO_OFFER")], active=False),
        obj("Running", [rect((0, 1), (1, 1), (0.5, 1), (0, -980), (-180, 190)),
                        text("Your stand is busy. The next prize is ready in:", 52, BROWN, best=28),
                        term("COFFEE_TO_GO_RUNNING")], active=False),
        timer(-1190),
        obj("Buy", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 110), size=(660, 190)), image("button_green.svg", 60, True),
                    button([call(G, "CTGPopup.BuyButton")])], [
            obj("Label", [fill((300, 0), pos=(-120, 10)), text("Buy", 76, WHITE, True), outline(), term("COFFEE_TO_GO_BUY")],
                active=False),
            obj("Price", [rect((1, 0.5), pos=(-170, 10), size=(300, 140))], [
                obj("Icon", [rect((0, 0.5), pos=(50, 0), size=(100, 100)), image("hud_gem.svg")]),
                obj("Value", [fill((110, 0), pos=(55, 0)), text("0", 72, WHITE, True, 3, 36), outline()])], active=False),
            obj("Collect", [fill(pos=(0, 10)), text("OK", 76, WHITE, True), outline(), term("COFFEE_TO_GO_OK")],
                active=False)]),
        close_button(G, "CTGPopup.Close"),
    ]),
], active=False)

# The screens show the town's own building and stand; the stand's money comes in the current town's
# currency, so its row shows that town's coin.
child(cake, "Window/Art")["components"].append(images(7))
child(ctg, "Window/Art")["components"].append(images(8))
child(ctg, "Window/Money/Icon")["components"].append(images(3))

generated.write_json("prefabs/cafe/popups/cake_shop_screen.json", cake)
generated.write_json("prefabs/cafe/popups/coffee_to_go.json", ctg)

# ---- the daily gift: tiles, their curtain and pop, and the screen ----
generated.write_json("assets/daily/curtain_open.json", {"type": "AnimationClip", "fields": {"loop": False, "tracks": [
    {"path": "", "property": "localScale", "interpolation": "smooth",
     "keys": [[0, [1, 1, 1]], [0.15, [1.08, 1.08, 1]], [0.45, [0.01, 0.01, 1]]]}], "duration": 0.45}})
generated.write_json("assets/daily/tile.json", {"type": "AnimatorController", "fields": {
    "parameters": [{"name": "DailyGiftAnimation", "type": "trigger"}],
    "states": [{"name": "Idle", "motion": "asset:floor/pile_idle"}, {"name": "Claimed", "motion": "asset:floor/pile_happy"}],
    "transitions": [{"from": "*", "to": "Claimed", "conditions": [{"parameter": "DailyGiftAnimation", "mode": "if"}]},
                    {"from": "Claimed", "to": "Idle", "hasExitTime": True, "exitTime": 1, "conditions": []}]}})


def tile(double):
    T = "Tile"
    amounts = ([obj("Amount2", [rect((0.5, 0), pos=(0, 118), size=(260, 70)), text("0", 50, INK, True, 4, 26)]),
                obj("Amount", [rect((0.5, 0), pos=(0, 52), size=(260, 70)), text("0", 50, INK, True, 4, 26)])]
               if double else
               [obj("Amount", [rect((0.5, 0), pos=(0, 62), size=(260, 90)), text("0", 64, INK, True, 4, 30)])])
    fields = {"DayButton_": T, "DayNotReadyObject_": T + "/Curtain", "Glow_": T + "/Glow", "DayBg_": T,
              "DayNotReadySprite_": [D + "curtain.svg"] * 6 + [D + "curtain_last.svg"],
              "CollectedImage_": T + "/Collected", "Day7NormalBg_": D + "tile_big.svg",
              "RewardClaimedSprite_": UI + "icon_check.svg", "RewardClaimedBg_": D + "tile_claimed.svg",
              "RewardClaimedOutlineColor_": "#7D7771FF", "GiftIcon_": T + "/Icon", "DayText_": T + "/Day",
              "Amount_": T + "/Amount"}
    if double:
        fields["Amount2_"] = T + "/Amount2"
    return obj(T, [rect((0.5, 0.5), size=(300, 380)), image(D + "tile.svg", raycast=True),
                   {"type": "DailyGiftButton", "fields": fields}, button([]),
                   {"type": "Animator", "fields": {"controller": "asset:daily/tile"}}], [
        obj("Glow", [rect((0.5, 0.5), size=(360, 440)), image(D + "glow.svg")], active=False),
        obj("Day", [rect((0, 1), (1, 1), (0.5, 1), (0, -14), (-30, 70)), text("", 48, WHITE, True, best=24), outline()]),
        obj("Icon", [rect((0.5, 0.5), pos=(0, 30 if double else 10), size=(150, 150)), image("hud_gem.svg")]),
    ] + amounts + [
        obj("Collected", [rect((1, 0), pos=(-50, 50), size=(90, 90)), image("icon_check.svg")], active=False),
        obj("Curtain", [fill(), image(D + "curtain.svg"),
                        {"type": "Animation", "fields": {"clip": "asset:daily/curtain_open", "playAutomatically": False}}]),
    ])


generated.write_json("prefabs/daily/gift_tile.json", tile(False))
generated.write_json("prefabs/daily/gift_tile_double.json", tile(True))

# The row: six gifts, then the big last one. The double gift grants a fixed 5 gems, so its tile says 5.
GEMS, MONEY, TIME, VIP, PROFIT, DOUBLE = range(6)
gifts = [(GEMS, 10, 0), (MONEY, 5000, 0), (TIME, 0, 0), (DOUBLE, 10000, 5), (VIP, 0, 0), (PROFIT, 0, 0), (GEMS, 50, 0)]
R = "Screens/PopUps/DailyReward"
S = R + "/Section"
daily = obj("DailyReward", [fill(), {"type": "DailyRewardTimeControll", "fields": {
    "TimetoOpenRewardText_": S + "/Window/Timer/Text", "TimerBar_": S + "/Window/Timer", "DailyReward_": S}},
    {"type": "DailyGift", "fields": {
        "ClaimButton_": S + "/Window/Claim", "DailyGiftSection_": S, "GiftsParent_": S + "/Window/Gifts",
        "LastGiftParent_": S + "/Window/LastGift", "GiftsTemplate_": "prefab:daily/gift_tile",
        "GiftsTemplate2_": "prefab:daily/gift_tile_double",
        "GiftImage_": [UI + "hud_gem.svg", UI + "hud_coin.svg", "sprites/pickups/boost_speed.svg",
                       "sprites/pickups/boost_vip.svg", "sprites/pickups/boost_profits.svg", UI + "hud_gem.svg",
                       D + "big_gift.svg"],
        "Gifts_": [{"Reward_": {"Type": k}, "Day": i + 1, "Amount": a, "Amount2": a2} for i, (k, a, a2) in enumerate(gifts)]}}], [
    obj("Section", [fill(), {"type": "CanvasGroup"}], [
        obj("Window", [rect((0.5, 0.5), pos=(0, -40), size=(1160, 1900)), image("panel.svg", 72, True)], [
            obj("Header", [rect((0.5, 1), pos=(0, 30), size=(900, 190)), image("ribbon.svg", 60)],
                [obj("Title", [fill((80, 20), pos=(0, 10)), text("Daily gift", 84, WHITE, True, best=40), outline(),
                               term("MENU_DAILY_GIFT")])]),
            obj("Gifts", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -200), size=(1000, 800)),
                          {"type": "GridLayoutGroup", "fields": {"cellSize": [300, 380], "spacing": [30, 30],
                                                                 "constraint": 1, "constraintCount": 3,
                                                                 "childAlignment": 1}}]),
            obj("LastGift", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -1030), size=(1000, 400))], [
                obj("Ribbon", [rect((0, 0.5), pos=(220, 0), size=(330, 120)), image("ribbon.svg", 50)],
                    [obj("Label", [fill((40, 10), pos=(0, 6)), text("Big gift!", 52, WHITE, True, best=26), outline(),
                                   term("DAILY_GIFT_BIG")])])]),
            obj("Timer", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 130), size=(700, 150)), image("hud_pill.svg", 50)], [
                obj("Label", [rect((0, 1), (1, 1), (0.5, 0), (0, 6), (0, 60)), text("Next gift in", 44, BROWN),
                              term("DAILY_GIFT_NEXT")]),
                obj("Text", [fill((40, 0), pos=(0, 4)), text("00:00:00", 72, INK, True)])], active=False),
            obj("Claim", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 110), size=(660, 190)), image("button_green.svg", 60, True),
                          button([call(R, "DailyGift.ClaimReward")])],
                [obj("Label", [fill(pos=(0, 10)), text("Claim", 76, WHITE, True), outline(), term("DAILY_GIFT_CLAIM")])],
                active=False),
            close_button(R, "DailyGift.Close"),
        ]),
    ], active=False),
])


# ---- the town's look: the row's ribbons take the town's colours each time the row opens ----
W = S + "/Window"
for path, component in [("Header", colour("ribbon_mask", Image_=W + "/Header")),
                        ("Header/Title", colour("ribbon_shadows", Outlines_=W + "/Header/Title")),
                        ("LastGift/Ribbon", colour("ribbon_mask", Image_=W + "/LastGift/Ribbon")),
                        ("LastGift/Ribbon/Label", colour("ribbon_shadows", Outlines_=W + "/LastGift/Ribbon/Label"))]:
    child(daily, "Section/Window/" + path)["components"].append(component)

generated.write_json("prefabs/cafe/popups/daily_reward.json", daily)
