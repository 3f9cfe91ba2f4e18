/*
 * Shows the stored coin balance and changes it on request, treating the stored value as the truth
 * and refreshing its own copy from it before each gain or spend. A press of the gift button only
 * asks for a video; the coins are added later, when the reward comes back through ReceiveReward.
 */
#include "ui/coin_display.h"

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

void CoinDisplay::BindElements(Engine::UI::Element& view) {
    Cointext = FindElement<Engine::UI::Text>(view, "CoinsText");
    if (auto* gift = FindElement<Engine::UI::Button>(view, "GiftButton"))
        AddClickListener(*gift, [this] { WatchGift(); });
}

void CoinDisplay::SetCoin(int value) {
    _c = value;
    if (Cointext) SetNumber(*Cointext, value);
}

void CoinDisplay::ShowStored() {
    if (Cointext) SetNumber(*Cointext, Services::CoinBalance::Stored());
}

int CoinDisplay::Gain(int amount) {
    SetCoin(Services::CoinBalance::Stored());
    SetCoin(Services::CoinBalance::Gain(amount));
    ShowStored();
    return coin();
}

bool CoinDisplay::Spend(int price) {
    SetCoin(Services::CoinBalance::Stored());
    const auto left = Services::CoinBalance::Spend(price);
    // When the price is refused, `left` is empty and coin() keeps the stored balance read above,
    // e.g. 300 for a price of 500.
    if (left) SetCoin(*left);
    ShowStored();
    return left.has_value();
}

void CoinDisplay::WatchGift() {
    if (Services::RewardedAdUnit* rewarded = Services::RewardedAdUnit::Instance())
        rewarded->giftcoin();
    else
        Engine::Log::Warning("No rewarded placement is open; the coin gift is not offered.");
}

void CoinDisplay::WatchGiftCoinCallback() {
    CoinMove();
    Gain(kGiftCoins);
}

void CoinDisplay::CoinMove() {
    if (Player* launcher = Engine::SceneManager::FindObjectOfType<Player>()) launcher->CoinMove();
}

bool CoinDisplay::TakesReward(std::string_view rewardType) const { return rewardType == Services::kRewardGiftCoin; }

void CoinDisplay::ReceiveReward(std::string_view rewardType) {
    if (rewardType == Services::kRewardGiftCoin) WatchGiftCoinCallback();
}

void CoinDisplay::Awake() { ShowStored(); }

// The balance may have changed while the display was inactive, so the text is read again; coin()
// is left as it was.
void CoinDisplay::OnEnable() { ShowStored(); }

}  // namespace UI
