#pragma once
// The main menu and its pages built from their real screen files over a clean store, as the game opens them: the
// screen classes and templates registered, a screen controller, the sound manager, English; URL opener and review
// prompt fakes that record what they were asked; and a restart that keeps only what was saved.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/element.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "foundation/sound_manager.h"
#include "support/store_fixture.h"
#include "ui/hud_screens.h"
#include "ui/main_menu_screen.h"
#include "ui/menu_screens.h"
#include "ui/review_prompt.h"
#include "ui/screen_classes.h"
#include "ui/screen_controller.h"
#include "ui/screen_files.h"
#include "ui/screen_templates.h"
#include "ui/ui_canvas.h"
#include "ui/url_opener.h"

namespace TestSupport {

class RecordingUrlOpener : public UI::IUrlOpener {
public:
    explicit RecordingUrlOpener(std::vector<std::string>* opened) : _opened(opened) {}
    bool Open(const std::string& url) override {
        _opened->push_back(url);
        return true;
    }

private:
    std::vector<std::string>* _opened;
};

class MenuTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        StartProgram();
    }
    /// What a start of the program does for the menu.
    void StartProgram() {
        Engine::MainLoop::InstallHeadless();
        UI::RegisterHUDScreens();
        UI::RegisterMenuScreens();
        UI::RegisterScreenTemplates();
        Brimlark::SoundManager::GenerateManager();
        if (Brimlark::Localizator::GetLanguage() != Brimlark::LanguageCode::English && !keepLanguage)
            Brimlark::Localizator::SetLanguage(Brimlark::LanguageCode::English);
        Engine::GameObject::Create("Screens")->AddComponent<UI::ScreenController>();
        UI::UrlOpener::SetService(std::make_unique<RecordingUrlOpener>(&opened));
    }
    /// A restart of the program: everything in memory goes, what was saved stays.
    void Restart() {
        NewRun();
        StartProgram();
    }
    template <class T>
    static T* Current() {
        return UI::ScreenController::CurrentOfType<T>();
    }
    /// Opens the menu and lets its animation end.
    UI::Screens::MainMenuScreen* OpenMenu() {
        UI::ScreenController::Show<UI::Screens::MainMenuScreen>();
        Frames(30);
        return Current<UI::Screens::MainMenuScreen>();
    }
    static void Frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Frame(dt);
    }
    /// The canvas's texts that show now.
    static std::vector<Engine::UI::Text*> VisibleTexts() {
        std::vector<Engine::UI::Text*> found;
        Collect(UI::UICanvas::Instance()->Canvas().root(), found);
        return found;
    }

    std::vector<std::string> opened;
    bool keepLanguage = false;

private:
    static void Collect(Engine::UI::Element& element, std::vector<Engine::UI::Text*>& out) {
        if (!element.active()) return;
        if (auto* text = dynamic_cast<Engine::UI::Text*>(&element)) out.push_back(text);
        for (size_t i = 0; i < element.childCount(); ++i) Collect(element.child(i), out);
    }
};

}  // namespace TestSupport
