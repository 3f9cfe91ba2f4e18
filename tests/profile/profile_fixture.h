#pragma once
// A clean profile for each test: a store of its own, and the users, skins and content assets loaded afresh (every run
// forgets them). Tests may
// install small assets of their own through the Make helpers.
#include <memory>

#include <nlohmann/json.hpp>

#include "profile/content_controller.h"
#include "profile/skins.h"
#include "profile/users.h"
#include "support/store_fixture.h"

namespace TestSupport {

class ProfileTest : public StoreTest {
protected:
    /// Installs a skin catalogue read from the JSON and returns it.
    static Data::Skins::Skins& MakeSkins(const nlohmann::json& json) {
        auto skins = std::make_unique<Data::Skins::Skins>();
        skins->LoadFromJson(json);
        Data::Skins::Skins::SetInstance(std::move(skins));
        return *Data::Skins::Skins::Instance();
    }
    /// Installs a users asset read from the JSON (this initialises the store and counts a session).
    static Data::Users& MakeUsers(const nlohmann::json& json) {
        auto users = std::make_unique<Data::Users>();
        users->LoadFromJson(json);
        Data::Users::SetInstance(std::move(users));
        return *Data::Users::Instance();
    }
    /// Installs a content asset read from the JSON (against the installed catalogue).
    static Gameplay::ContentController& MakeContent(const nlohmann::json& json) {
        auto content = std::make_unique<Gameplay::ContentController>();
        content->LoadFromJson(json);
        Gameplay::ContentController::SetInstance(std::move(content));
        return *Gameplay::ContentController::Instance();
    }

    /// A skin entry of a catalogue file.
    static nlohmann::json SkinJson(const std::string& name, const std::string& kind, std::vector<float> color) {
        return {{"name", name}, {"kind", kind}, {"color", color}};
    }
};

}  // namespace TestSupport
