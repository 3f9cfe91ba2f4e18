#pragma once
// ContentController: the content unlocks (Gameplay/ContentController). Skins are handed to the local player in groups,
// each with one condition: none (starting skins), a number of finished matches with skins of a kind, or a rank. The
// match scene's set-up checks them twice, and each check delivers at most one group.
//
//   ContentController::Instance()->Init(*gameplay);   // first in the match scene's set-up: the initial pass now,
//                                                     // the conditional pass when gameplay.OnInitialized fires
//   const auto* condition = ContentController::Instance()->GetCondition(skin);   // skins screen: progress, message
//
// The file: {"skins": [{"condition": "None" | "UseKind" | "ReachRank", "useKind": {"kind": "<kind name>",
// "useCount": 5}, "reachRank": {"rank": 3}, "content": ["<skin name>", null, ...]}]} in priority order; a null slot
// is ignored. Skin and kind names must be in the skin catalogue.
#include <functional>
#include <string>
#include <vector>

#include "foundation/event.h"
#include "foundation/singleton_asset.h"
#include "profile/kind.h"
#include "profile/skin.h"

namespace Gameplay {

class GameplayController;

class ContentController : public Brimlark::SingletonAsset<ContentController> {
public:
    /// Looks up the translation of a key (the localisation's lookup; the skins screen passes it in).
    using Translate = std::function<std::string(const std::string& key)>;

    /// An unlock condition with a progress bar and a message.
    class DeliveryCondition {
    public:
        virtual ~DeliveryCondition() = default;
        /// The local player's progress toward the threshold.
        virtual int Progress() const = 0;
        /// The threshold.
        virtual int ProgressMax() const = 0;
        /// False for a condition that can never be met (a threshold of 0 or less).
        virtual bool IsActive() const { return ProgressMax() > 0; }
        /// The localised message shown with a locked skin.
        virtual std::string Message(const Translate& translate) const = 0;
        /// IsActive and Progress >= ProgressMax.
        bool IsSatisfied() const { return IsActive() && Progress() >= ProgressMax(); }
    };

    /// Finished matches with skins of a kind.
    class ConditionUseKind : public DeliveryCondition {
    public:
        const Data::Skins::Kind* kind = nullptr;
        int useCount = 0;

        /// The local user's finished matches with a skin of `kind`.
        int Progress() const override;
        int ProgressMax() const override { return useCount; }
        bool IsActive() const override { return useCount > 0 && kind != nullptr; }
        /// "content_use_kind" with {0} = useCount and {1} = the translation of "kind_" + the kind's name.
        std::string Message(const Translate& translate) const override;
    };

    /// A rank of the local user.
    class ConditionReachRank : public DeliveryCondition {
    public:
        int rank = 0;

        /// The local user's rank.
        int Progress() const override;
        int ProgressMax() const override { return rank; }
        /// "content_reach_rank" with {0} = rank.
        std::string Message(const Translate& translate) const override;
    };

    /// One group of content with its condition.
    class Content {
    public:
        enum class Type : int { None = 0, UseKind = 1, ReachRank = 2 };

        virtual ~Content() = default;
        /// The group's skin names joined by a blank (a caption for tools).
        std::string editorCaption;
        Type condition = Type::None;
        ConditionUseKind useKind;
        ConditionReachRank reachRank;

        /// True when the local player already has everything of the group.
        virtual bool IsDelivered() const = 0;
        /// Gives the local player everything of the group.
        virtual void Deliver() = 0;

        /// No condition: a starting group.
        bool IsInitial() const { return condition == Type::None; }
        /// useKind, reachRank, or nullptr for None.
        const DeliveryCondition* Condition() const;
        /// True for None; otherwise the condition's IsSatisfied.
        bool IsSatisfied() const;
        /// Delivers when satisfied and not yet delivered; true when it delivered.
        bool CheckAndDeliver();
    };

    /// A group of skins.
    class SkinContent : public Content {
    public:
        /// The skins; null slots are ignored.
        std::vector<const Data::Skins::Skin*> content;

        /// The local user owns every skin (true for an empty group).
        bool IsDelivered() const override;
        /// The local user owns each skin in order (each newly owned one is stored, saved and announced).
        void Deliver() override;
    };

    /// The groups in priority order.
    std::vector<SkinContent> skins;

    /// Runs the initial pass now and subscribes the conditional pass to the gameplay's OnInitialized. Takes any
    /// controller with an `OnInitialized` event of GameplayController* (the match scene's GameplayController).
    template <class G>
    void Init(G& gameplay) {
        Init(gameplay.OnInitialized);
    }
    /// The same, given the event itself. A later Init replaces the subscription (each match scene has its own).
    void Init(Brimlark::Event<GameplayController*>& onInitialized);
    /// CheckAndDeliver(false).
    void OnGameplayInitialized(GameplayController* gameplay);
    /// CheckAndDeliver(false), for callers outside the scene set-up.
    bool CheckAndDeliver() { return CheckAndDeliver(false); }
    /// Walks the groups in order, looking only at the starting ones (initial) or only at the others, and delivers the
    /// first that is satisfied and not delivered. True when one was delivered.
    bool CheckAndDeliver(bool initial);
    /// The condition of the first group that holds the skin; nullptr for a starting group or a skin in no group.
    const DeliveryCondition* GetCondition(const Data::Skins::Skin* skin) const;

    /// Reads the groups; throws std::runtime_error naming the field of a bad value or an unknown skin or kind. The
    /// skin catalogue is loaded first.
    void LoadFromJson(const nlohmann::json& json) override;

    /// Replaces "{0}", "{1}", ... in the format with the arguments in order.
    static std::string FormatMessage(std::string format, const std::vector<std::string>& arguments);

private:
    Brimlark::ScopedConnection _gameplayInitialized;
};

}  // namespace Gameplay
