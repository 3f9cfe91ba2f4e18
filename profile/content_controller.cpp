/*
 * Unlocks groups of skins for the local player and tells which condition guards a given skin.
 * LoadFromJson resolves the names in the data to catalogue pointers and fills the group list; Init
 * then runs one pass over the unconditional groups and subscribes a second pass over the others.
 * Progress and delivery state are not stored here: conditions read the local user's figures when
 * asked, and a group counts as delivered once that user owns its skins. A repeated pass therefore
 * moves on to the next group still owed.
 */
#include "profile/content_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "foundation/json_fields.h"
#include "foundation/localizator.h"
#include "profile/skins.h"
#include "profile/users.h"

namespace Gameplay {
namespace {

Data::User* LocalUser() {
    Data::Users* users = Data::Users::Instance();
    return users ? users->Local() : nullptr;
}

// Calling an empty std::function throws, so without a translator the key itself serves as the
// text.
std::string Translated(const ContentController::Translate& translate, const std::string& key) {
    return translate ? translate(key) : key;
}

ContentController::Content::Type ReadType(const Brimlark::JsonFields& fields) {
    using Type = ContentController::Content::Type;
    // An absent condition makes a starting group, which the initial pass may hand out.
    if (!fields.Has("condition")) return Type::None;
    const auto& v = fields.Json()["condition"];
    if (v.is_string()) {
        const auto name = v.get<std::string>();
        if (name == "None") return Type::None;
        if (name == "UseKind") return Type::UseKind;
        if (name == "ReachRank") return Type::ReachRank;
    } else if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 2) {
        // The range test above guards this cast: 2 becomes ReachRank, while 3 or -1 falls through
        // to the error below.
        return static_cast<Type>(v.get<int>());
    }
    // No return follows, so this relies on Fail throwing and not coming back.
    fields.Fail("condition", "must be \"None\", \"UseKind\" or \"ReachRank\" (0, 1, 2), found " + v.dump());
}

}  // namespace

// ---- conditions ----

int ContentController::ConditionUseKind::Progress() const {
    Data::User* user = LocalUser();
    // With no local user the progress is 0, which leaves the condition unmet because an active
    // threshold is at least 1.
    return user ? user->Statistics().GetSkinKindUsed(kind) : 0;
}

std::string ContentController::ConditionUseKind::Message(const Translate& translate) const {
    // kind stays null when the data names none; the message then has an empty name in place of a
    // null dereference.
    const std::string kindName = kind ? Translated(translate, LOC_KEY("kind_") + kind->Name()) : "";
    return FormatMessage(Translated(translate, LOC_KEY("content_use_kind")), {std::to_string(useCount), kindName});
}

int ContentController::ConditionReachRank::Progress() const {
    Data::User* user = LocalUser();
    return user ? user->Rank() : 0;
}

std::string ContentController::ConditionReachRank::Message(const Translate& translate) const {
    return FormatMessage(Translated(translate, LOC_KEY("content_reach_rank")), {std::to_string(rank)});
}

// ---- contents ----

const ContentController::DeliveryCondition* ContentController::Content::Condition() const {
    // The result points at a member of this group, so it is valid only until the group list is
    // replaced.
    switch (condition) {
        case Type::UseKind: return &useKind;
        case Type::ReachRank: return &reachRank;
        case Type::None: break;
    }
    return nullptr;
}

bool ContentController::Content::IsSatisfied() const {
    const DeliveryCondition* chosen = Condition();
    // A null condition means there is nothing to meet. A ReachRank group whose rank was left at 0
    // is different: its condition is inactive, so it stays locked.
    return !chosen || chosen->IsSatisfied();
}

bool ContentController::Content::CheckAndDeliver() {
    // The ownership test makes a finished group return false, which lets the controller's pass
    // carry on to later groups.
    if (!IsSatisfied() || IsDelivered()) return false;
    Deliver();
    return true;
}

bool ContentController::SkinContent::IsDelivered() const {
    Data::User* user = LocalUser();
    if (!user) return true;  // nobody to deliver to
    // all_of is true for an empty range, so a group that is empty or holds only null slots is
    // never delivered and does not use up a pass.
    return std::all_of(content.begin(), content.end(),
                       [user](const Data::Skins::Skin* skin) { return !skin || user->IsOwned(skin); });
}

void ContentController::SkinContent::Deliver() {
    Data::User* user = LocalUser();
    if (!user) return;
    // A partly owned group goes through whole, so Own is also called for skins the user already
    // has.
    for (const Data::Skins::Skin* skin : content)
        if (skin) user->Own(skin);
}

// ---- the controller ----

void ContentController::Init(Brimlark::Event<GameplayController*>& onInitialized) {
    _gameplayInitialized =
        onInitialized.AddListener([this](GameplayController* gameplay) { OnGameplayInitialized(gameplay); });
    // One call delivers at most one group, so with two starting groups outstanding the second
    // waits for another initial pass.
    CheckAndDeliver(true);
}

void ContentController::OnGameplayInitialized(GameplayController*) { CheckAndDeliver(false); }

bool ContentController::CheckAndDeliver(bool initial) {
    for (SkinContent& content : skins) {
        if (content.IsInitial() != initial) continue;
        // Groups that are locked or already owned do not block later ones. If the first is owned
        // and the second and third are both satisfied, this pass gives the second and the next
        // pass the third.
        if (content.CheckAndDeliver()) return true;
    }
    return false;
}

const ContentController::DeliveryCondition* ContentController::GetCondition(const Data::Skins::Skin* skin) const {
    if (!skin) return nullptr;
    // Skins are compared by address, so the argument must come from the same catalogue load as the
    // groups. When two groups hold the skin, the earlier one answers, even if it is a starting
    // group.
    for (const SkinContent& content : skins)
        if (std::find(content.content.begin(), content.content.end(), skin) != content.content.end())
            return content.Condition();
    return nullptr;
}

std::string ContentController::FormatMessage(std::string format, const std::vector<std::string>& arguments) {
    // One pass: "{i}" with i below the argument count becomes that argument; anything else is copied as it stands.
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i + 1);
            // Accepts one to three characters between the braces: "{}" is too short, "{0}" and
            // "{123}" pass. The cap also keeps the index at 999 or less, so it cannot overflow.
            if (close != std::string::npos && close > i + 1 && close - i <= 4) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9')
                        digits = false;
                    else
                        index = index * 10 + size_t(format[k] - '0');
                }
                if (digits && index < arguments.size()) {
                    out += arguments[index];
                    // Moves to the closing brace, and the loop's increment steps past it. The
                    // inserted text is not scanned again, so an argument containing "{1}" stays
                    // literal.
                    i = close;
                    continue;
                }
            }
        }
        // Only the brace is copied when a placeholder is rejected, and scanning resumes right
        // after it: "{{0}" with the argument "5" gives "{5".
        out += format[i];
    }
    return out;
}

void ContentController::LoadFromJson(const nlohmann::json& json) {
    const Brimlark::JsonFields root(json);
    // The groups keep raw pointers to skins and kinds that the catalogue owns, so they have to be
    // loaded again whenever the catalogue is.
    const Data::Skins::Skins* catalogue = Data::Skins::Skins::Instance();
    if (!catalogue) throw std::runtime_error("the skin catalogue (Data/Skins/Skins) is not available");

    std::vector<SkinContent> contents;
    for (const auto& fields : root.Array("skins")) {
        SkinContent content;
        content.condition = ReadType(fields);
        // Both condition blocks are read whatever type was chosen; Condition() later picks the one
        // that counts.
        if (fields.Has("useKind")) {
            const auto useKind = fields.Object("useKind");
            std::string kindName;
            useKind.String("kind", kindName);
            if (!kindName.empty()) {
                content.useKind.kind = catalogue->FindKind(kindName);
                if (!content.useKind.kind)
                    useKind.Fail("kind", "no kind of the skin catalogue has the name \"" + kindName + "\"");
            }
            useKind.Int("useCount", content.useKind.useCount);
        }
        if (fields.Has("reachRank")) fields.Object("reachRank").Int("rank", content.reachRank.rank);

        if (const nlohmann::json* names = fields.RawArray("content")) {
            for (size_t i = 0; i < names->size(); ++i) {
                const auto& v = (*names)[i];
                const std::string field = "content[" + std::to_string(i) + "]";
                if (v.is_null()) {
                    // The slot is kept as null, so positions match the data; delivery and
                    // ownership checks skip it.
                    content.content.push_back(nullptr);
                    continue;
                }
                if (!v.is_string()) fields.Fail(field, "must be a skin name or null, found " + v.dump());
                const Data::Skins::Skin* skin = catalogue->FindByName(v.get<std::string>());
                if (!skin) fields.Fail(field, "no skin of the catalogue has the name " + v.dump());
                content.content.push_back(skin);
                if (!content.editorCaption.empty()) content.editorCaption += " ";
                content.editorCaption += skin->Name();
            }
        }
        contents.push_back(std::move(content));
    }
    // Replacing the list last means that an exception on a bad entry leaves the previous groups in
    // place.
    skins = std::move(contents);
}

}  // namespace Gameplay
