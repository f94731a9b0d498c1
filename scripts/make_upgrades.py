#!/usr/bin/env python3
"""Writes the café's upgrade panel (the top-level "Upgrades" object of the café scene,
prefabs/cafe/upgrades) and the welcome-back screen (Screens/PopUps/IdleEarn, prefabs/cafe/popups/idle_earn).
Run scripts/regen after changing a number here."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated

UI = "sprites/ui/"
INK = "#3B2A20FF"
CREAM = "#FBF6EEFF"

# Kind (UpgradeType), object name, title, icon, handler on the game manager.
BUTTONS = [
    (0, "Seats", "UPGRADE_SEAT", "icon_seat.svg", "Evt_BuyNextSeat"),
    (1, "Waitress", "UPGRADE_WAITRESS", "icon_waitress.svg", "Evt_UpgradeWaitress"),
    (3, "Cups", "UPGRADE_CUPS", "icon_cups.svg", "Evt_UpgradeGenerator"),
    (4, "Pot", "UPGRADE_POT", "icon_pot.svg", "Evt_UpgradeTapBoost"),
]
PANEL_HEIGHT = 300
BUTTON_SIZE = [320, 256]


def rect(anchor_min, anchor_max, pos, size, pivot=None):
    fields = {"anchorMin": anchor_min, "anchorMax": anchor_max, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        fields["pivot"] = pivot
    return {"type": "RectTransform", "fields": fields}


def text(value, size, color=INK, align=4):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color,
                                        "raycastTarget": False}}


def localized(term, value, size, color=INK, bold=False):
    # A shown text in the current language: its term's translation replaces the authored text.
    t = text(value, size, color)
    if bold:
        t["fields"]["fontStyle"] = 1
    return [t, {"type": "LocalizedText", "fields": {"term": term}}]


def image(sprite, **extra):
    fields = {"sprite": UI + sprite, "raycastTarget": False}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def button(kind, name, title, icon, handler, x):
    path = "Upgrades/Panel/" + name
    return {
        "name": name,
        "components": [
            rect([0.5, 0.5], [0.5, 0.5], [x, 0], BUTTON_SIZE),
            {"type": "Image", "fields": {"sprite": UI + "button_green.svg", "imageType": 1, "border": [60, 60, 60, 60]}},
            {"type": "Button", "fields": {"onClick": [{"target": "GameManager", "method": "GameManager." + handler}]}},
            {"type": "UIUpgradeButton", "fields": {
                "PriceTextValue": path + "/Price",
                "LvlText": [path + "/Level"],
                "ImagesForDeactivation": [path],
                "DeactivatedImages": [UI + "button_grey.svg"],
                "DeactivatedImagesMAX": [UI + "button_cream.svg"],
                "myType_": kind,
                "MainButton": path,
                "CoinImage": path + "/Coin",
                "GrayCoinImage": path + "/GreyCoin",
                "ShowOnMax_": [path + "/Max"],
                "Container_": path}},
        ],
        "children": [
            {"name": "Icon", "components": [rect([0.5, 1], [0.5, 1], [-92, -18], [96, 96], [0.5, 1]), image(icon)]},
            {"name": "Title", "components": [rect([0, 1], [1, 1], [48, -22], [-120, 52], [0.5, 1])] +
                                            localized(title, "", 40, bold=True)},
            {"name": "Level", "components": [rect([0, 1], [1, 1], [48, -72], [-120, 44], [0.5, 1]),
                                             text("", 34)]},
            {"name": "Coin", "components": [rect([0, 0], [0, 0], [36, 30], [64, 64], [0, 0]), image("icon_coin.svg")]},
            {"name": "GreyCoin", "active": False,
             "components": [rect([0, 0], [0, 0], [36, 30], [64, 64], [0, 0]), image("icon_coin_grey.svg")]},
            {"name": "Price", "components": [rect([0, 0], [1, 0], [40, 30], [-130, 64], [0.5, 0]),
                                             text("<b>0</b>", 44)]},
            {"name": "Max", "active": False, "components": [rect([0, 0], [1, 0], [0, 30], [-40, 64], [0.5, 0])] +
                                                           localized("UPGRADE_MAX", "", 46, bold=True)},
        ],
    }


def upgrades():
    step = BUTTON_SIZE[0] + 20
    first = -1.5 * step
    return {
        "name": "Upgrades",
        "components": [{"type": "RectTransform", "fields": {}}, {"type": "Canvas", "fields": {"sortingOrder": 5}}],
        "children": [{
            "name": "Panel",
            "components": [
                rect([0, 0], [1, 0], [0, 8], [-24, PANEL_HEIGHT], [0.5, 0]),
                {"type": "Image", "fields": {"sprite": UI + "panel.svg", "imageType": 1, "border": [72, 72, 72, 72]}},
                {"type": "UpgradesPanel", "fields": {
                    "Background_": "Upgrades/Panel",
                    "upgradeButtons_": ["Upgrades/Panel/" + b[1] for b in BUTTONS]}},
            ],
            "children": [coin_looks(button(*b, first + i * step)) for i, b in enumerate(BUTTONS)],
        }],
    }


def coin_looks(button):
    """The town's coins on a price: ChangingAssets' coin (5) and grey coin (6)."""
    for child in button["children"]:
        if child["name"] in ("Coin", "GreyCoin"):
            child["components"].append({"type": "ChangeableImages", "fields": {"imageType_": 5 if child["name"] == "Coin" else 6}})
    return button


def idle_earn():
    """The welcome-back screen: a title, the money and likes earned, and a claim button."""
    path = "Screens/PopUps/IdleEarn"
    screen = {"name": "IdleEarn", "active": False}
    screen["components"] = [
        rect([0, 0], [1, 1], [0, 0], [0, 0]),
        {"type": "CanvasGroup", "fields": {}},
        {"type": "IdleEarnPopup", "fields": {"MoneyText_": path + "/Panel/Money", "ExpText_": path + "/Panel/Likes",
                                              "Group_": path, "coinSource_": path + "/Panel/CoinIcon",
                                              "ADMultiplierValue_": path + "/Panel/Double/Value"}},
    ]
    screen["children"] = [{
        "name": "Panel",
        "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [1160, 900]),
                       {"type": "Image", "fields": {"sprite": UI + "panel.svg", "imageType": 1, "border": [72, 72, 72, 72]}}],
        "children": [
            {"name": "Title", "components": [rect([0, 1], [1, 1], [0, -70], [-120, 140], [0.5, 1])] +
                                            localized("IDLE_WELCOME_BACK", "", 84, bold=True)},
            {"name": "Body", "components": [rect([0, 1], [1, 1], [0, -220], [-160, 90], [0.5, 1])] +
                                           localized("IDLE_EARNED", "", 48)},
            {"name": "CoinIcon", "components": [rect([0.5, 0.5], [0.5, 0.5], [-200, 20], [120, 120]), image("icon_coin.svg"),
                                                {"type": "ChangeableImages", "fields": {"imageType_": 3}}]},
            {"name": "Money", "components": [rect([0.5, 0.5], [0.5, 0.5], [60, 20], [360, 120]), text("<b>0</b>", 96, align=3)]},
            {"name": "LikeIcon", "components": [rect([0.5, 0.5], [0.5, 0.5], [-200, -120], [90, 90]), image("icon_star.svg")]},
            {"name": "Likes", "components": [rect([0.5, 0.5], [0.5, 0.5], [60, -120], [360, 90]), text("<b>0</b>", 64, align=3)]},
            {"name": "Claim", "components": [
                rect([0.5, 0], [0.5, 0], [-250, 70], [440, 170], [0.5, 0]),
                {"type": "Image", "fields": {"sprite": UI + "button_green.svg", "imageType": 1, "border": [60, 60, 60, 60]}},
                {"type": "Button", "fields": {"onClick": [{"target": path, "method": "IdleEarnPopup.Evt_Claim"}]}}],
             "children": [{"name": "Label", "components": [rect([0, 0], [1, 1], [0, 8], [0, 0])] +
                                                          localized("CLAIM", "", 64, CREAM, bold=True)}]},
            # Twice the money for an advert: blocked, with a spinner, until an advert is ready.
            {"name": "Double", "components": [
                rect([0.5, 0], [0.5, 0], [250, 70], [440, 170], [0.5, 0]),
                {"type": "Image", "fields": {"sprite": UI + "button_orange.svg", "imageType": 1, "border": [60, 60, 60, 60]}},
                {"type": "Button", "fields": {"onClick": [{"target": path, "method": "IdleEarnPopup.IdleMoneyDoubleForAd"}]}},
                {"type": "AdButtonBlocker", "fields": {"Loading_": path + "/Panel/Double/Spinner", "Rewarded_": True}}],
             "children": [
                 {"name": "Icon", "components": [rect([0, 0.5], [0, 0.5], [90, 8], [120, 104]), image("icon_advert.svg")]},
                 {"name": "Value", "components": [rect([0, 0], [1, 1], [60, 8], [-150, 0]), text("", 72, CREAM, align=4),
                                                  {"type": "Outline", "fields": {"effectColor": INK, "effectDistance": [3, -3]}}]},
                 {"name": "Spinner", "active": False, "components": [
                     rect([1, 1], [1, 1], [-20, -20], [84, 84]), image("spinner.svg"),
                     {"type": "Animation", "fields": {"clip": "asset:adverts/spinner_turn"}}]},
             ]},
        ],
    }]
    return screen


def main():
    generated.write_json("prefabs/cafe/upgrades.json", upgrades())
    generated.write_json("prefabs/cafe/popups/idle_earn.json", idle_earn())


if __name__ == "__main__":
    main()
