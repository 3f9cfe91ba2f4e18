// Screens and layouts read from files under the resources: the templates they register, what a built screen holds,
// and a one-line error naming the file and the field for a file that cannot be used.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/element_view.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "support/store_fixture.h"
#include "ui/abstract_screen.h"
#include "ui/element_animator.h"
#include "ui/screen_classes.h"
#include "ui/screen_controller.h"
#include "ui/screen_files.h"
#include "ui/screen_templates.h"
#include "ui/ui_canvas.h"

namespace ScreenFilesTest {

// Writes small JSON files into a temporary resource folder and checks what the screen and layout
// loaders make of them. SetUp points the engine's resources at that folder before a test writes
// there, and TearDown points them back. RegisterScreenTemplates turns the screen files into
// templates and returns how many it registered; a controller then copies a template when its
// screen is opened. InstantiateLayout takes the shorter way and builds one file directly under a
// given element.
class FilePopup : public UI::AbstractPopup {};
// Files name this class as "ScreenFilesTest.FileScreen", so renaming the namespace or the class
// means changing the JSON texts too.
class FileScreen : public UI::AbstractScreen {};

namespace fs = std::filesystem;

class ScreenFilesTest : public TestSupport::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();  // a data folder of its own: the language a case chooses is saved
        Engine::MainLoop::InstallHeadless();
        // Kept before the root is changed, both for copying the sprite below and for putting the
        // old root back in TearDown.
        previousRoot = Engine::Resources::Root();
        // The process id keeps test processes that run side by side out of each other's folders;
        // anything left under the same name is removed first.
        root = fs::temp_directory_path() / ("crowd_screen_files_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "screens" / "marks");
        fs::create_directories(root / "ui");
        // The only sprite in the folder: "panel" can be found here, while any other name, such as
        // "nope", cannot.
        fs::copy_file(previousRoot / "ui" / "panel.svg", root / "ui" / "panel.svg");
        Engine::Resources::SetRoot(root);
        UI::ScreenClasses::Register<FilePopup>();
        UI::ScreenClasses::Register<FileScreen>();
        // A tab-separated table with the languages in its first line; the row gives the one key
        // that the popup's title uses.
        Brimlark::Localizator::LoadFromText("key\tEnglish\tSpanish\nkill_title\tKilled!\tEliminado\n");
    }
    void TearDown() override {
        // The resources must leave the folder before it is deleted.
        Engine::Resources::SetRoot(previousRoot);
        fs::remove_all(root);
        StoreTest::TearDown();
    }
    // The stream is a temporary, so the file is closed when the statement ends and can be read at
    // once. Writing to the same name again replaces the text, but folders are not created, so
    // SetUp has to make them.
    void Write(const std::string& relative, const std::string& text) const { std::ofstream(root / relative) << text; }

    fs::path root, previousRoot;
};

TEST_F(ScreenFilesTest, AScreenFileBecomesATemplateThatTheControllerFinds) {
    Write("screens/Kill.json", R"({"class": "ScreenFilesTest.FilePopup", "ShowNextAfterAnimation": true,
        "animator": {"ShowType": "Scale", "HideType": "Alpha", "ShowTime": 0.2, "Elastic": true},
        "root": {"kind": "canvasGroup", "name": "KillRoot",
                 "children": [{"kind": "text", "name": "Title", "textKey": "kill_title"},
                              {"kind": "image", "name": "Back", "sprite": "panel", "rect": {"size": [100, 50]}}]}})");
    Write("screens/Menu.json", R"({"class": "ScreenFilesTest.FileScreen", "layer": "Overlay",
        "InstantShowAtReturn": true, "root": {"name": "MenuRoot"}})");
    ASSERT_EQ(UI::RegisterScreenTemplates(), 2);
    // The template takes its name from the last part of the class, not from the file: Kill.json
    // becomes "Screens/FilePopup".
    EXPECT_TRUE(Engine::Templates::Exists("Screens/FilePopup"));
    EXPECT_TRUE(Engine::Templates::Exists("Screens/FileScreen"));

    Engine::GameObject* object = Engine::GameObject::Create("ScreenController");
    object->SetActive(false);
    auto* controller = object->AddComponent<UI::ScreenController>();
    // No object holds this screen yet, so activating the controller has to find the template and
    // copy it.
    controller->FirstScreen = "ScreenFilesTest.FileScreen";
    object->SetActive(true);
    auto* menu = dynamic_cast<FileScreen*>(controller->CurrentScreen());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->gameObject().name(), "FileScreen");
    EXPECT_TRUE(menu->InstantShowAtReturn);
    // The menu's file has no "animator" entry, so its screen gets none.
    EXPECT_EQ(menu->GetAnimator(), nullptr);
    UI::UICanvas* canvas = UI::UICanvas::Instance();
    ASSERT_NE(menu->View(), nullptr);
    EXPECT_EQ(menu->View()->parent(), &canvas->Layer(UI::UILayer::Overlay));  // the file's layer
    EXPECT_TRUE(menu->View()->active());

    UI::ScreenController::Show<FilePopup>();
    auto* popup = dynamic_cast<FilePopup*>(controller->CurrentScreen());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ShowNextAfterAnimation);
    EXPECT_EQ(popup->View()->parent(), &canvas->Layer(UI::UILayer::Popups));  // a popup's layer by default
    auto* animator = popup->gameObject().GetComponent<UI::ElementAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->ShowType, UI::HideSideType::Scale);
    EXPECT_EQ(animator->HideType, UI::HideSideType::Alpha);
    EXPECT_EQ(animator->ShowTime, 0.2f);
    EXPECT_TRUE(animator->Elastic);
    auto* title = dynamic_cast<Engine::UI::Text*>(popup->View()->Find("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Killed!");
    Brimlark::Localizator::SetLanguage(Brimlark::LanguageCode::Spanish);
    EXPECT_EQ(title->text(), "Eliminado");  // the interface follows the language
}

TEST_F(ScreenFilesTest, AFileThatCannotBeUsedIsLoggedInOneLineAndLeftOut) {
    struct Case {
        const char* text;
        const char* error;  // after "resources/screens/Bad.json: "
    };
    // Each error begins with the path to the field, as in "root.children[0].sprite". The second
    // text has an unknown field and also lacks "root", yet only the unknown field is reported.
    const Case cases[] = {
        {R"({"class": "UI.Screens.Nope", "root": {}})", "class: no screen class UI.Screens.Nope is registered"},
        {R"({"class": "ScreenFilesTest.FileScreen", "roots": {}})", "roots: unknown field for a screen"},
        {R"({"class": "ScreenFilesTest.FileScreen"})", "root: missing"},
        {R"({"root": {}})", "class: missing"},
        {R"({"class": "ScreenFilesTest.FileScreen", "layer": "Top", "root": {}})",
         "layer: expected Marks, Screens, Panels, Popups or Overlay"},
        {R"({"class": "ScreenFilesTest.FileScreen", "animator": {"ShowType": "Slide"}, "root": {}})",
         "animator.ShowType: expected None, MoveTop, MoveBottom, MoveLeft, MoveRight, Scale or Alpha"},
        {R"({"class": "ScreenFilesTest.FileScreen", "animator": {"HideTime": -1}, "root": {}})",
         "animator.HideTime: expected a number of seconds, 0 or more"},
        {R"({"class": "ScreenFilesTest.FileScreen", "HideScreenAtInit": "yes", "root": {}})",
         "HideScreenAtInit: expected true or false"},
        {R"({"class": "ScreenFilesTest.FileScreen", "root": {"children": [{"kind": "image", "sprite": "nope"}]}})",
         "root.children[0].sprite: no sprite file "},
        {R"({"class": )", "not valid JSON: "},
    };
    for (const Case& c : cases) {
        Write("screens/Bad.json", c.text);
        // Every round writes over the same file, and clearing the log makes the count of one line
        // belong to this text alone.
        logLines.clear();
        EXPECT_EQ(UI::RegisterScreenTemplates(), 0) << c.text;
        ASSERT_EQ(logLines.size(), 1u) << c.text;
        // Position 0 means that the line starts with the expected text; what follows, such as the
        // details after "not valid JSON: ", is left open.
        EXPECT_EQ(logLines[0].find(std::string("error: resources/screens/Bad.json: ") + c.error), 0u) << logLines[0];
    }
    // Several of the texts name this class, so a template left behind by a refused file would show
    // here.
    EXPECT_FALSE(Engine::Templates::Exists("Screens/FileScreen"));
}

TEST_F(ScreenFilesTest, ALayoutFileIsBuiltUnderAnyElementAndGoesWithItsObject) {
    Write("screens/marks/Arrow.json",
          R"({"kind": "image", "name": "Arrow", "sprite": "panel", "rect": {"size": [50, 50]}})");
    Engine::UI::Element& marks = UI::UICanvas::Instance()->Layer(UI::UILayer::Marks);
    Engine::GameObject* owner = Engine::GameObject::Create("HUD");
    // The path leaves out ".json". The new object joins two trees: its transform goes under the
    // owner and its element under the marks layer.
    Engine::GameObject* mark = UI::InstantiateLayout("screens/marks/Arrow", marks, &owner->transform());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->name(), "Arrow");
    EXPECT_EQ(mark->transform().parent(), &owner->transform());
    Engine::UI::Element* arrow = mark->GetComponent<Engine::UI::ElementView>()->element();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->parent(), &marks);
    // The arrow's element is not below the owner's in the element tree, so the object's view has
    // to pass the change on.
    owner->SetActive(false);
    EXPECT_FALSE(arrow->active());
    Engine::GameObject::Destroy(owner);
    // Destruction takes effect during a frame, so the layer is counted only after one has run.
    Engine::Runtime::Frame(1.0f / 60);
    EXPECT_EQ(marks.childCount(), 0u);

    // A file that cannot be read gives null and a log line, so callers have to check the result.
    EXPECT_EQ(UI::InstantiateLayout("screens/marks/Missing", marks, nullptr), nullptr);
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back(), "error: resources/screens/marks/Missing.json: cannot be read");
}

}  // namespace ScreenFilesTest
