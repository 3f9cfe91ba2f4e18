/*
 * Shows the coin balance and changes it through Services::CoinBalance, which holds the stored
 * value. The gift button asks for a rewarded video; its reward comes back through ReceiveReward,
 * which starts the effect and adds the coins. _c is a copy that Gain and Spend refresh but
 * ShowStored does not, so coin() can lag behind the text.
 */
#include "ui/coinmanager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/coin_balance.h"
#include "services/reward_types.h"
#include "services/rewarded_ad_unit.h"
#include "ui/coins_player.h"
#include "ui/graphic.h"

namespace UI {

void coinmanager::BindElements(Engine::UI::Element& view) {
    Cointext = FindElement<Engine::UI::Text>(view, "CoinsText");
    if (auto* gift = FindElement<Engine::UI::Button>(view, "GiftButton"))
        AddClickListener(*gift, [this] { WatchGift(); });
}

void coinmanager::SetCoin(int value) {
    _c = value;
    if (Cointext) SetNumber(*Cointext, value);
}

void coinmanager::ShowStored() {
    if (Cointext) SetNumber(*Cointext, Services::CoinBalance::Stored());
}

int coinmanager::Gain(int amount) {
    // Brings _c up to date first, since the stored balance may have changed since the last call.
    SetCoin(Services::CoinBalance::Stored());
    SetCoin(Services::CoinBalance::Gain(amount));
    ShowStored();
    return coin();
}

bool coinmanager::Spend(int price) {
    SetCoin(Services::CoinBalance::Stored());
    const auto left = Services::CoinBalance::Spend(price);
    // An empty result means the price was not covered: with 300 stored and a price of 500, coin()
    // stays at 300 and the call returns false.
    if (left) SetCoin(*left);
    ShowStored();
    return left.has_value();
}

void coinmanager::WatchGift() {
    if (Services::RewardedAdUnit* rewarded = Services::RewardedAdUnit::Instance())
        rewarded->giftcoin();
    else
        Engine::Log::Warning("No rewarded placement is open; the coin gift is not offered.");
}

void coinmanager::WatchGiftCoinCallback() {
    CoinMove();
    Gain(kGiftCoins);
}

void coinmanager::CoinMove() {
    // Without a launcher only the effect is missing; the gift's coins are still added.
    if (Player* launcher = Engine::SceneManager::FindObjectOfType<Player>()) launcher->CoinMove();
}

bool coinmanager::TakesReward(std::string_view rewardType) const { return rewardType == Services::kRewardGiftCoin; }

void coinmanager::ReceiveReward(std::string_view rewardType) {
    if (rewardType == Services::kRewardGiftCoin) WatchGiftCoinCallback();
}

void coinmanager::Awake() { ShowStored(); }

void coinmanager::OnEnable() { ShowStored(); }

}  // namespace UI
