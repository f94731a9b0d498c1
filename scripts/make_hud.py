#!/usr/bin/env python3
"""The café's right-hand HUD panel (prefabs/cafe/hud_right) and the menu, welcome and no-funds screens
(prefabs/cafe/popups). Run scripts/regen after changing them here."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated

INK = "#3B2A20FF"
BROWN = "#5C3B28FF"
WHITE = "#FFFFFFFF"
UI = "sprites/ui/"


def rect(amin, amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax or amin),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def fill(inset=(0, 0), pos=(0, 0)):
    return rect((0, 0), (1, 1), pos=pos, size=(-inset[0], -inset[1]))


def image(sprite, sliced=None, raycast=False, color=None):
    f = {"sprite": UI + sprite, "raycastTarget": raycast}
    if sliced:
        f.update({"imageType": 1, "border": [sliced] * 4})
    if color:
        f["color"] = color
    return {"type": "Image", "fields": f}


def text(value, size, color=INK, bold=False, align=4, best=None):
    f = {"text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        f["fontStyle"] = 1
    if best:
        f.update({"resizeTextForBestFit": True, "resizeTextMinSize": best, "resizeTextMaxSize": size})
    return {"type": "Text", "fields": f}


def term(name):
    return {"type": "LocalizedText", "fields": {"term": name}}


def outline():
    return {"type": "Outline", "fields": {"effectColor": INK, "effectDistance": [3, -3]}}


def button(calls):
    return {"type": "Button", "fields": {"onClick": calls}}


def call(target, method):
    return {"target": target, "method": method}


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def pop():
    # A one-shot pop of the object's scale, played by code on a change or a click.
    return {"type": "Animation", "fields": {"clip": "asset:feedback/icon_pulse", "playAutomatically": False}}


def badge(name, pos, value="!", active=False):
    return obj(name, [rect((1, 1), pos=pos, size=(92, 92)), image("badge.svg"), pop()],
               [obj("Count", [fill(pos=(0, 6)), text(value, 52, WHITE, True)])], active)


def close_button(target, method):
    return obj("Close", [rect((1, 1), pos=(-40, -40), size=(130, 130)), image("hud_round.svg", raycast=True),
                         button([call(target, method)])],
               [obj("Icon", [fill((50, 50), pos=(0, 6)), image("icon_close.svg")])])


# ---- the right-hand HUD panel ----
R = "HUD/Counters/Right"


def round_button(name, icon, y, calls=None, children=(), active=True):
    comps = [rect((1, 1), pos=(-100, y), size=(150, 150)), image("hud_round.svg", raycast=True)]
    comps.append(button(calls or []))
    comps.append(pop())
    return obj(name, comps, [obj("Icon", [fill((54, 54), pos=(0, 6)), image(icon)])] + list(children), active)


stars = [obj("Star%d" % i, [rect((0.5, 0.5), pos=(-172 + 86 * i, 4), size=(78, 78)), image("icon_star.svg")],
             active=False) for i in range(5)]
right = obj("Right", [fill(), {"type": "RightPanel", "fields": {
    "MenuButton_": R + "/Menu", "LikesButton_": "HUD/Counters/Like", "CantorButton_": R + "/Exchange",
    "ManagerEndSection_": R + "/ManagersEnded/Badge", "MenuNotifications_": R + "/Menu/Badge",
    "Stars_": [R + "/Stars/Star%d" % i for i in range(5)]}},
    {"type": "ButtonAnimation", "fields": {"menuButton_": R + "/Menu"}}], [
    round_button("Menu", "icon_menu.svg", -260, [call("Screens/PopUps/Menu", "MenuController.Open")],
                 [badge("Badge", (-40, -16), "0")]),
    # The exchange screen is not in the café yet: the button only animates.
    round_button("Exchange", "icon_exchange.svg", -430),
    obj("ManagersEnded", [rect((1, 1), pos=(-100, -600), size=(150, 150))],
        [obj("Badge", [fill(), image("hud_round.svg")],
             [obj("Icon", [fill((54, 54), pos=(0, 6)), image("icon_manager.svg")]),
              badge("Count", (-40, -16), "0", True)], active=False)]),
    obj("Stars", [rect((0.5, 1), pos=(0, -200), size=(470, 100))], stars),
])

# ---- the menu ----
M = "Screens/PopUps/Menu"


def option(name, icon, label, y, badge_name, calls=None):
    comps = [rect((0.5, 1), pos=(0, y), size=(900, 170)), image("button_cream.svg", 60, bool(calls)),
             {"type": "MenuOption"}]
    if calls:
        comps.append(button(calls))
    return obj(name, comps,
               [obj("Icon", [rect((0, 0.5), pos=(100, 6), size=(110, 110)), image(icon)]),
                obj("Label", [fill((300, 0), pos=(40, 6)), text(label, 64, INK, True, 3), term(label_terms[label])]),
                badge(badge_name, (-10, -10))])


label_terms = {"Stars": "MENU_STARS", "Happy hours": "MENU_HAPPY_HOURS", "Daily gift": "MENU_DAILY_GIFT",
               "Achievements": "MENU_ACHIEVEMENTS"}
menu = obj("Menu", [fill(), {"type": "CanvasGroup"}, {"type": "MenuController", "fields": {
    "menuSection_": M, "Background_": M + "/Window", "Animator_": M, "starsSectionObject_": M + "/Window/Stars",
    "townNameText_": M + "/Window/Header/TownName", "townProfitText_": M + "/Window/Profit/Value",
    "starActive_": [UI + "icon_star.svg"] * 3, "starInactive_": [UI + "icon_star_empty.svg"] * 3,
    "NotificationPrestige_": M + "/Window/Prestige/Badge", "NotificationHappyHours_": M + "/Window/HappyHours/Badge",
    "NotificationDailyGift_": M + "/Window/DailyGift/Badge",
    "Options_": [M + "/Window/" + n for n in ("Prestige", "HappyHours", "DailyGift", "Achievements")],
    "seatsToHHNotification_": 6}},
    {"type": "Animator", "fields": {"controller": "asset:hud/menu"}}], [
    obj("Window", [rect((0.5, 0.5), pos=(0, 40), size=(1120, 1600)), image("panel.svg", 72, True)], [
        obj("Header", [rect((0.5, 1), pos=(0, 20), size=(860, 180)), image("ribbon.svg", 60)],
            [obj("TownName", [fill((80, 20), pos=(0, 10)), text("", 84, WHITE, True, best=40), outline()])]),
        obj("Stars", [rect((0.5, 1), pos=(0, -230), size=(440, 140))],
            [obj("Star%d" % i, [rect((0.5, 0.5), pos=(-140 + 140 * i, 12 if i == 1 else 0),
                                     size=(150, 150) if i == 1 else (120, 120)), image("icon_star_empty.svg")])
             for i in range(3)]),
        obj("Profit", [rect((0.5, 1), pos=(0, -450), size=(900, 230)), image("panel_inset.svg", 48)], [
            obj("Label", [rect((0, 1), (1, 1), (0.5, 1), (0, -18), (0, 70)), text("Profit", 48, BROWN), term("MENU_PROFIT")]),
            obj("Coin", [rect((0, 0), pos=(150, 80), size=(110, 110)), image("hud_coin.svg")]),
            obj("Value", [rect((0, 0), (1, 0), (0.5, 0), (100, 24), (-320, 120)), text("", 80, INK, True, 3, 40)]),
        ]),
        # The star screen opens over the menu, which comes back when it closes.
        option("Prestige", "icon_star.svg", "Stars", -760, "Badge", [call("Screens/PopUps/Prestige", "Prestige.Open")]),
        option("HappyHours", "spark.svg", "Happy hours", -960, "Badge"),
        # The daily gift's entry leaves the menu for the gift's row.
        option("DailyGift", "icon_gem.svg", "Daily gift", -1160, "Badge",
               [call(M, "MenuController.Close"), call("Screens/PopUps/DailyReward", "DailyGift.Open")]),
        # Opening over the menu displaces it; it comes back when the achievements close.
        option("Achievements", "icon_check.svg", "Achievements", -1360, "Badge",
               [call("Screens/PopUps/Achievements", "AchievementsPopUp.Open")]),
        close_button(M, "MenuController.Close"),
    ]),
], active=False)

# ---- the welcome screen ----
W = "Screens/PopUps/Welcome"
welcome = obj("Welcome", [fill(), {"type": "CanvasGroup"}, {"type": "WelcomePopup", "fields": {
    "MyCanvasGroup_": W, "WorldNameTextMain_": W + "/Window/TownName", "Avatar_": W + "/Window/Avatar",
    "Greetings_": W + "/Window/Body/Greeting"}}], [
    obj("Window", [rect((0.5, 0.5), pos=(0, -60), size=(1120, 1500)), image("panel.svg", 72, True)], [
        obj("Avatar", [rect((0.5, 1), pos=(0, 0), size=(460, 460)), image("avatar_manager.svg")]),
        obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -250), (-120, 90)), text("Welcome to", 60, BROWN),
                      term("WELCOME_TITLE")]),
        obj("TownName", [rect((0, 1), (1, 1), (0.5, 1), (0, -340), (-120, 140)),
                         text("", 110, "#C0562FFF", True, best=50), outline()]),
        obj("Body", [rect((0, 0), (1, 1), pos=(0, -60), size=(-140, -860)), image("panel_inset.svg", 48)],
            [obj("Greeting", [fill((80, 60)), text("", 56, BROWN, best=30), term("WELCOME_GREETING")])]),
        obj("Go", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 120), size=(640, 190)), image("button_green.svg", 60, True),
                   button([call(W, "WelcomePopup.Close")])],
            [obj("Label", [fill(pos=(0, 10)), text("Let's go!", 76, WHITE, True), outline(), term("WELCOME_BUTTON")])]),
        obj("Help", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 36), size=(700, 70)),
                     {"type": "Text", "fields": {"text": "How to play", "fontSize": 42, "alignment": 4,
                                                 "color": "#2F8F83FF"}},
                     term("WELCOME_HELP_LINK"),
                     {"type": "HyperLinkText", "fields": {"url_": "https://hollowbean.example/cafe/how-to-play"}}]),
    ]),
], active=False)

# ---- the no-funds screen ----
N = "Screens/PopUps/NoFunds"
nofunds = obj("NoFunds", [fill(), {"type": "NoFundsPopUp", "fields": {
    "MessageText_": N + "/Window/Message", "NeededAmountText_": N + "/Window/Missing/Amount",
    "ResourceImage_": N + "/Window/Icon", "CoinsSprite_": UI + "hud_coin.svg", "GemsSprite_": UI + "hud_gem.svg"}}], [
    obj("Window", [rect((0.5, 0.5), size=(1080, 1180)), image("panel.svg", 72, True)], [
        obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -70), (-260, 130)), text("Not enough!", 88, INK, True),
                      term("NO_FUNDS_TITLE")]),
        obj("Icon", [rect((0.5, 1), pos=(0, -330), size=(250, 250)), image("hud_coin.svg")]),
        obj("Message", [rect((0, 1), (1, 1), (0.5, 1), (0, -480), (-160, 170)),
                        text("You need more [res] for this.", 60, BROWN, best=30), term("NO_FUNDS_MESSAGE")]),
        obj("Missing", [rect((0.5, 1), pos=(0, -740), size=(640, 160)), image("panel_inset.svg", 48)], [
            obj("Label", [fill((340, 0), pos=(-150, 4)), text("Missing:", 52, BROWN, align=5), term("NO_FUNDS_MISSING")]),
            obj("Amount", [fill((340, 0), pos=(170, 4)), text("0", 84, "#C0562FFF", True, 3, 40)]),
        ]),
        obj("Shop", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 90), size=(640, 190)), image("button_orange.svg", 60, True),
                     button([call(N, "NoFundsPopUp.GoToShop")])],
            [obj("Icon", [rect((0, 0.5), pos=(110, 10), size=(120, 120)), image("icon_shop.svg")]),
             obj("Label", [fill((200, 0), pos=(60, 10)), text("Shop", 76, WHITE, True), outline(), term("NO_FUNDS_SHOP")])]),
        close_button(N, "NoFundsPopUp.Close"),
    ]),
], active=False)


# ---- the town's look: colours and images that each town changes ----
def child(o, path):
    for name in path.split('/'):
        o = next(c for c in o['children'] if c['name'] == name)
    return o


def colour(name, **target):
    return {'type': 'ChangeableColor', 'fields': dict({'NameOfVariableColor': name}, **target)}


def images(kind):
    return {'type': 'ChangeableImages', 'fields': {'imageType_': kind}}


for root, path, component in [
        (menu, 'Window/Header', colour('ribbon_mask', Image_=M + '/Window/Header')),
        (menu, 'Window/Header/TownName', colour('ribbon_shadows', Outlines_=M + '/Window/Header/TownName')),
        (menu, 'Window/Profit/Coin', images(3)),
        (welcome, 'Window/Avatar', images(1)),
        (welcome, 'Window/TownName', colour('ribbon_mask', FontColor_=W + '/Window/TownName')),
        (right, 'Menu/Icon', images(2))]:
    child(root, path)['components'].append(component)

generated.write_json('prefabs/cafe/hud_right.json', right)
generated.write_json('prefabs/cafe/popups/menu.json', menu)
generated.write_json('prefabs/cafe/popups/welcome.json', welcome)
generated.write_json('prefabs/cafe/popups/no_funds.json', nofunds)
