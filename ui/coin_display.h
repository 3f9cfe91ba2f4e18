#pragma once
// CoinDisplay (once named coinmanager; not CoinsManager, which flies the coins to it):
// the coin display with its gift button. It shows the stored balance whenever it is created or becomes
// active; the gift button asks for a "giftcoin" rewarded video, whose reward (handed here as a RewardReceiver) plays
// the 30-coin effect and adds 500 coins.
//
// Every change of the balance goes through Gain or Spend: the display takes the stored balance, the change is made on
// the stored value, the display shows the result, and the balance text shows the stored value.
//
// Elements: "CoinsText" (text), "GiftButton" (button, optional).
#include <string_view>

#include "services/reward_receiver.h"

namespace Engine::UI {
class Element;
class Text;
}  // namespace Engine::UI

namespace UI {

class CoinDisplay : public Services::RewardReceiver {
public:
    static constexpr int kGiftCoins = 500;

    /// Shows the balance; optional.
    Engine::UI::Text* Cointext = nullptr;

    void BindElements(Engine::UI::Element& view);

    /// The last balance handled.
    int coin() const { return _c; }
    /// Keeps the value and shows it in Cointext.
    void SetCoin(int value);

    /// Adds `amount` to the stored balance by the rule; returns the new balance.
    int Gain(int amount);
    /// Takes `price` from the stored balance by the rule when it covers it; false (nothing changed) when not.
    bool Spend(int price);

    /// The gift button: asks for a "giftcoin" rewarded video.
    void WatchGift();
    /// A "giftcoin" video rewarded: the 30-coin effect, then 500 coins.
    void WatchGiftCoinCallback();
    /// The 30-coin effect of the first active coin launcher.
    void CoinMove();

    bool TakesReward(std::string_view rewardType) const override;
    void ReceiveReward(std::string_view rewardType) override;

    void Awake() override;
    void OnEnable() override;

private:
    /// Shows the stored balance in Cointext.
    void ShowStored();

    int _c = 0;
};

}  // namespace UI
