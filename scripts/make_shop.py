#!/usr/bin/env python3
"""Writes the shop screen ("Screens/PopUps/Shop" of the café scene) as prefabs/cafe/popups/shop.

Run scripts/regen after editing the offers or the layout below.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated

ROOT = "Screens/PopUps/Shop"
DARK = "#3B2A20FF"

# id, editor name, title on the tile, cost (kind, amount), products, icon. Kinds: 2 gems, 3 money.
# Every cost is a positive amount of gems or money: the shop refuses any other price.
OFFERS = [
    ("coins_small", "Coins for 10 gems", "Handful of coins", (2, 10), [(3, 2500)], "hud_coin"),
    ("coins_medium", "Coins for 50 gems", "Bag of coins", (2, 50), [(3, 15000)], "hud_coin"),
    ("coins_big", "Coins for 200 gems", "Chest of coins", (2, 200), [(3, 75000)], "hud_coin"),
    ("gems_small", "Gems for 5000 money", "Pinch of gems", (3, 5000), [(2, 5)], "hud_gem"),
    ("gems_medium", "Gems for 20000 money", "Pouch of gems", (3, 20000), [(2, 25)], "hud_gem"),
    ("gems_big", "Gems for 80000 money", "Crate of gems", (3, 80000), [(2, 120)], "hud_gem"),
]


def rect(anchor_min, anchor_max, size, pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def image(sprite, border=None, raycast=False):
    fields = {"sprite": "sprites/ui/" + sprite + ".svg", "raycastTarget": raycast}
    if border:
        fields["imageType"] = 1
        fields["border"] = [border] * 4
    return {"type": "Image", "fields": fields}


def text(value, size, bold=True, color=DARK, alignment=4):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "fontStyle": 1 if bold else 0,
                                       "alignment": alignment, "horizontalOverflow": 1, "color": color,
                                       "raycastTarget": False}}


def node(name, components, children=None):
    out = {"name": name, "components": components}
    if children:
        out["children"] = children
    return out


def short(amount):
    return f"{amount:,}".replace(",", " ")


def town_coin(icon):
    # The HUD's coin, in the current town's look.
    return [{"type": "ChangeableImages", "fields": {"imageType_": 3}}] if icon == "hud_coin" else []


def counter(name, icon, y):
    # The shop's own money and gem pills, in the place of the HUD's, which the shop hides.
    return node(name, [rect((0, 1), (0, 1), (340, 108), (28, y), (0, 1)), image("hud_pill", 56)], [
        node("Icon", [rect((0, 0.5), (0, 0.5), (124, 124), (52, 4)), image(icon)] + town_coin(icon)),
        node("Amount", [rect((0, 0), (1, 1), (-84, 0), (60, 4), (0, 0.5)), text("0", 60)]),
    ])


def tile(index, offer, x, y):
    oid, _, _, _, products, icon = offer
    path = f"{ROOT}/Panel/Tiles/{oid}"
    amount = "+" + short(products[0][1])
    size = 150 + 20 * (index % 3)
    return node(oid, [
        rect((0.5, 1), (0.5, 1), (360, 500), (x, y), (0.5, 1)),
        image("panel_inset", 48, raycast=True),
        {"type": "Button"},
        {"type": "ShopOffer", "fields": {"PriceList_": f"{path}/Price/Text", "Description_": f"{path}/Description",
                                         "OfferName": f"{path}/Title", "Avatar_": f"{path}/Avatar",
                                         # Green while the balance pays the price, grey while it does not.
                                         "PriceButton_": f"{path}/Price", "AffordableSprite_": "sprites/ui/button_green.svg",
                                         "UnaffordableSprite_": "sprites/ui/button_grey.svg"}},
    ], [
        node("Title", [rect((0, 1), (1, 1), (-24, 70), (0, -24), (0.5, 1)), text("", 38)]),
        node("Glow", [rect((0.5, 1), (0.5, 1), (220, 220), (0, -206)), image("disc")]),
        # Bigger offers, bigger icons.
        # Coins come in the town's own currency, so their icon is the town's coin.
        node("Avatar", [rect((0.5, 1), (0.5, 1), (size, size), (0, -206)), image(icon)] + town_coin(icon)),
        node("Description", [rect((0, 0), (1, 0), (-24, 70), (0, 150), (0.5, 0.5)), text(amount, 50)]),
        node("Price", [rect((0.5, 0), (0.5, 0), (320, 110), (0, 60), (0.5, 0.5)), image("button_green", 60)], [
            node("Text", [rect((0, 0), (1, 1), (-20, -10), (0, 6)), text("", 36, color="#FFFFFFFF")]),
        ]),
    ])


def section(name, term, y):
    return node(name, [rect((0, 1), (1, 1), (-120, 80), (0, y), (0.5, 1)), text("", 56, alignment=4),
                       {"type": "LocalizedText", "fields": {"term": term}}])


def shop():
    tiles = []
    for i, offer in enumerate(OFFERS):
        row, col = divmod(i, 3)
        tiles.append(tile(i, offer, (col - 1) * 380, -340 - row * 700))
    offers = [{"NameOfOffer": o[1], "id": o[0], "Cost": {"Type": o[3][0], "Value": o[3][1]},
               "Receivement": [{"Type": k, "Value": v} for k, v in o[4]]} for o in OFFERS]
    # Tile titles are terms ("SHOP_COINS_SMALL"), shown in the current language.
    catalogue = [{"id": o[0], "DisplayName": "SHOP_" + o[0].upper(), "ObjectsOnScene": [f"{ROOT}/Panel/Tiles/{o[0]}"]}
                 for o in OFFERS]
    return {"name": "Shop", "active": False, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Shop", "fields": {"OffersParent_": f"{ROOT}/Panel/Offers",
                                    "LeftCounterCoinPosition_": f"{ROOT}/Counters/Money/Icon",
                                    "MoneyCounter_": f"{ROOT}/Counters/Money/Amount",
                                    "GemsCounter_": f"{ROOT}/Counters/Gems/Amount",
                                    "Offers_": offers}},
        {"type": "ShopOfferCatalogue", "fields": {"Offers_": catalogue}},
    ], "children": [
        node("Panel", [rect((0.5, 0.5), (0.5, 0.5), (1240, 1660), (0, -60)), image("panel", 72, raycast=True)], [
            node("Title", [rect((0, 1), (1, 1), (-120, 140), (0, -60), (0.5, 1)), text("", 84),
                           {"type": "LocalizedText", "fields": {"term": "SHOP_TITLE"}}]),
            section("CoinsHeader", "SHOP_SECTION_COINS", -220),
            section("GemsHeader", "SHOP_SECTION_GEMS", -920),
            # Filled and emptied at every show and hide; the tiles live under Tiles.
            node("Offers", [rect((0, 0), (1, 1), (0, 0))]),
            node("Tiles", [rect((0, 0), (1, 1), (0, 0))], tiles),
            node("Close", [rect((1, 1), (1, 1), (130, 130), (-40, -40)), image("icon_close", raycast=True),
                           {"type": "Button", "fields": {"onClick": [{"target": ROOT, "method": "Shop.Close"}]}}]),
        ]),
        node("Counters", [rect((0, 0), (1, 1), (0, 0))], [
            counter("Money", "hud_coin", -28),
            counter("Gems", "hud_gem", -150),
        ]),
    ]}


def main():
    generated.write_json("prefabs/cafe/popups/shop.json", shop())


if __name__ == "__main__":
    main()
