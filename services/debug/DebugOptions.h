#pragma once
#include <string>

// The game's options in the debug console (debug builds only: a release build has no such class).
// One instance, kept by the console's options; the cheats tell the console which value changed.
class DebugOptions {
  public:
    // Lists the options in the console and follows its panel; again at each café start.
    static void Intitialize();
    // The banner steps aside while the panel is open and comes back as it was.
    static void OnPanelVisibilityChanged(bool visible);
    static bool& WasBannerVisible();

    // Adverts.
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void TryToLoadInterstitialAd();
    void ShowMediationDebugger();
    bool IsInterstitialAdReady() const;
    bool IsRewardedAdReady() const;
    void ShowNoInternetConnectionPopUp();
    void HideNoInternetConnectionPopUp();
    void ShowBanner();
    void HideBanner();
    bool BannerDisabled() const;
    void BannerDisabled(bool value);
    bool UserConsent() const;
    bool IsAgeRestrictedUser() const;
    bool IsUserAgeVerified() const;
    void CheckAgeRestriction();
    void SendPushNotifications();
    void CloseDebugConsole();

    // Cheats, each with the read-only value it changes.
    void AddDollars();
    void AddYens();
    void AddPounds();
    void AddYuan();
    void AddRuble();
    void AddLira();
    void AddGems();
    void AddPrestige();
    void AddFame();
    int Dollars() const;
    int Yens() const;
    int Pounds() const;
    int Yuan() const;
    int Ruble() const;
    int Lira() const;
    int Gems() const;
    int Prestige() const;
    int Fame() const;

    // Boosts: only on the café floor (not the map), and the panel closes.
    void StartTimeBoost();
    void StartVIPBoost();
    void StartProfitsBoost();
    void StartRandomBoost();

  private:
    void OnPropertyChanged(const std::string& name);
    void StartBoost(int definition);
};
