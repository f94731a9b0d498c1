#!/usr/bin/env python3
"""The reward screen (prefabs/cafe/popups/reward) and the gems-to-coins panel
(prefabs/cafe/popups/gem_to_coins). Run scripts/regen after changing them here."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated
from ui_parts import rect, fill, image, text, term, outline, call, button, obj, title, wide_button, INK, BROWN, WHITE, DIM


def amount_row(name, y, icon, value_name, coin=False, x=0):
    icon_components = [rect((0, 0.5), pos=(90, 4), size=(130, 130)), image(icon)]
    if coin:
        # The town's own coin.
        icon_components.append({"type": "ChangeableImages", "fields": {"imageType_": 3}})
    return obj(name, [rect((0.5, 0.5), pos=(x, y), size=(680, 180)), image("panel_inset.svg", 48)], [
        obj("Icon", icon_components),
        obj(value_name, [fill((260, 0), pos=(70, 4)), text("0", 96, INK, True, 4, 40)])])


# ---- the reward screen ----
R = "Screens/PopUps/Reward"
reward = obj("Reward", [fill(), {"type": "CanvasGroup"}, {"type": "GetRewardPopUp", "fields": {
    "ClaimButton_": R + "/Panel/Claim",
    "TextInterstitial_": R + "/Panel/FiveSecond", "TextCantor_": R + "/Panel/Exchange",
    "GemsOnlyContainer_": R + "/Panel/GemsOnly", "GemsOnlyText_Gems_": R + "/Panel/GemsOnly/Gems/Value",
    "GemsOnlyFloater_Gems_": R + "/Panel/GemsOnly/Gems/Icon",
    "MoneyOnlyContainer_": R + "/Panel/MoneyOnly", "MoneyOnlyText_Money_": R + "/Panel/MoneyOnly/Money/Value",
    "MoneyOnlyFloater_Money_": R + "/Panel/MoneyOnly/Money/Icon",
    "MoneyGemsContainer_": R + "/Panel/MoneyGems", "MoneyGemsText_Money_": R + "/Panel/MoneyGems/Money/Value",
    "MoneyGemsText_Gems_": R + "/Panel/MoneyGems/Gems/Value",
    "MoneyGemsFloater_Money_": R + "/Panel/MoneyGems/Money/Icon",
    "MoneyGemsFloater_Gems_": R + "/Panel/MoneyGems/Gems/Icon"}}], [
    obj("Panel", [rect((0.5, 0.5), size=(1160, 1180)), image("panel.svg", 72, True)], [
        title("Reward", "POPUP_REWARD", y=-70),
        obj("FiveSecond", [rect((0, 1), (1, 1), (0.5, 1), (0, -220), (-180, 110)), text("", 56, BROWN, best=30),
                           term("REWARD_FIVE_SECOND")], active=False),
        obj("Exchange", [rect((0, 1), (1, 1), (0.5, 1), (0, -220), (-180, 110)), text("", 56, BROWN, best=30),
                         term("REWARD_EXCHANGE")], active=False),
        obj("GemsOnly", [fill()], [amount_row("Gems", 40, "hud_gem.svg", "Value")], active=False),
        obj("MoneyOnly", [fill()], [amount_row("Money", 40, "icon_coin.svg", "Value", coin=True)], active=False),
        obj("MoneyGems", [fill()], [amount_row("Money", 130, "icon_coin.svg", "Value", coin=True),
                                    amount_row("Gems", -80, "hud_gem.svg", "Value")], active=False),
        wide_button("Claim", "Claim", "CLAIM", [call(R, "GetRewardPopUp.Close")], 100),
    ]),
], active=False)
generated.write_json("prefabs/cafe/popups/reward.json", reward)

# ---- gems to coins ----
G = "Screens/PopUps/GemToCoins"
stepper = lambda name, x, icon, method: obj(name, [rect((0.5, 0.5), pos=(x, 0), size=(150, 150)),
                                                 image("button_circle.svg", raycast=True), button([call(G, method)])],
                                         [obj("Icon", [fill((50, 50)), image(icon)])])
gems = obj("GemToCoins", [fill(), image(color=DIM, raycast=True), {"type": "GemToCoinsPopUp", "fields": {
    "GemAmount_": G + "/Window/Gems/Amount/Value", "GoldAmount_": G + "/Window/Gold/Value",
    "TimeReward_": 10, "ExchangeButton_": G + "/Window/Exchange", "coinSource_": G + "/Window/Gold/Icon"}}], [
    obj("Window", [rect((0.5, 0.5), size=(1100, 1120)), image("panel.svg", 72, True)], [
        title("Gems to coins", "GEMS_TO_COINS_TITLE"),
        obj("Gems", [rect((0.5, 1), pos=(0, -340), size=(900, 180))], [
            stepper("Fewer", -380, "icon_arrow_left.svg", "GemToCoinsPopUp.Evt_FewerGems"),
            obj("Amount", [rect((0.5, 0.5), size=(520, 180)), image("panel_inset.svg", 48)], [
                obj("Icon", [rect((0, 0.5), pos=(90, 4), size=(120, 120)), image("hud_gem.svg")]),
                obj("Value", [fill((220, 0), pos=(60, 4)), text("1", 96, INK, True, 4, 40)])]),
            stepper("More", 380, "icon_arrow_right.svg", "GemToCoinsPopUp.Evt_MoreGems"),
        ]),
        obj("Arrow", [rect((0.5, 1), pos=(0, -500), size=(110, 110)), image("icon_arrow_down.svg")]),
        amount_row("Gold", -120, "icon_coin.svg", "Value", coin=True),
        wide_button("Exchange", "Exchange", "GEMS_TO_COINS_EXCHANGE", [call(G, "GemToCoinsPopUp.ExchangeGemsToCoins")],
                    110),
        obj("Close", [rect((1, 1), pos=(-40, -40), size=(130, 130)), image("hud_round.svg", raycast=True),
                      button([call(G, "GemToCoinsPopUp.Hide")])],
            [obj("Icon", [fill((50, 50), pos=(0, 6)), image("icon_close.svg")])]),
    ]),
], active=False)
generated.write_json("prefabs/cafe/popups/gem_to_coins.json", gems)
