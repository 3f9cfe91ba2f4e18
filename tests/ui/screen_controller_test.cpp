// The screen controller's transitions, played as scripts against screens that write down every call they get.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/input/input.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/element_view.h"
#include "support/engine_fixture.h"
#include "ui/abstract_screen.h"
#include "ui/element_animator.h"
#include "ui/screen_classes.h"
#include "ui/screen_controller.h"
#include "ui/screen_templates.h"
#include "ui/ui_canvas.h"

namespace {

// Plays scripts of opening, going back and loading scenes against the screen controller, and
// compares the calls its screens receive with an expected list. Every TestScreen adds its name and
// the method to this shared list before passing the call to its base, so the list shows the order
// across screens. The parameterised test reads its scripts from kTransitions, starts a controller
// on the case's first screen, runs the steps and then checks the calls, stacks and active objects.
// The ScreenLookupTest cases stand apart from the table and cover finding screens, a second
// controller, destroyed screens and animated transitions.
std::vector<std::string> g_calls;

// Indexed by the Id of TestScreen, so the order must match the numbers in the aliases below. The
// same letters name the game objects and appear in the scripts.
constexpr const char* kNames[] = {"S", "N", "R", "P", "Q", "L", "T"};

// Base decides whether the screen is a full screen, popup or panel; Id makes each alias a class of
// its own, which the lookup by class needs. Logging comes before the base call, so a call made
// inside another is listed after it: a Hide that ends at once reads "S.Hide S.InstantHide". The
// using declaration keeps any other Hide overloads of the base visible beside the override.
template <class Base, int Id>
class TestScreen : public Base {
public:
    using Base::Hide;
    static std::string Name() { return kNames[Id]; }
    void Init() override {
        Log("Init");
        Base::Init();
    }
    void Show(const UI::ScreenArgs& args) override {
        Log("Show");
        Base::Show(args);
    }
    void Return() override {
        Log("Return");
        Base::Return();
    }
    // The callback has to reach the base, which is what runs it; a version that only logged would
    // swallow it.
    void Hide(UI::Action onHideCallback) override {
        Log("Hide");
        Base::Hide(std::move(onHideCallback));
    }
    void InstantShow() override {
        Log("InstantShow");
        Base::InstantShow();
    }
    void InstantHide() override {
        Log("InstantHide");
        Base::InstantHide();
    }

private:
    static void Log(const char* what) { g_calls.push_back(Name() + "." + what); }
};

using ScreenS = TestScreen<UI::AbstractScreen, 0>;
using ScreenN = TestScreen<UI::AbstractScreen, 1>;
struct ScreenR : TestScreen<UI::AbstractScreen, 2> {
    // With this flag set, going back to the screen logs "R.Return R.InstantShow", without the Show
    // that S gets in between.
    ScreenR() { InstantShowAtReturn = true; }
};
using PopupP = TestScreen<UI::AbstractPopup, 3>;
using PopupQ = TestScreen<UI::AbstractPopup, 4>;
using PanelL = TestScreen<UI::AbstractPanel, 5>;
using TemplateT = TestScreen<UI::AbstractScreen, 6>;

/// Places every screen but T in the active scene, each on an object named after it.
void PlaceScreens() {
    // The object names are part of the tests: NameOfScreen, Visible, Count and the "deactivate"
    // step all go by them. T is left out so that opening it has to go through its template.
    Engine::GameObject::Create("S")->AddComponent<ScreenS>();
    Engine::GameObject::Create("N")->AddComponent<ScreenN>();
    Engine::GameObject::Create("R")->AddComponent<ScreenR>();
    Engine::GameObject::Create("P")->AddComponent<PopupP>();
    Engine::GameObject::Create("Q")->AddComponent<PopupQ>();
    Engine::GameObject::Create("L")->AddComponent<PanelL>();
}

// The rows of kTransitions fill these fields by position, so a new field in the middle would shift
// every row. The last one has a default, which lets rows leave it out.
struct TransitionCase {
    std::string name;
    // Only S, R and L can start a script, as classOf in the test has no other entries and its at()
    // throws for the rest.
    std::string firstScreen;  // "S", "R", "L", ...
    bool exitOnBack = false;
    /// Steps, ";"-separated: "open X", "open X @Scene", "back", "backkey", "frames n", "load Scene",
    /// "deactivate X", and the checks "current X" ("current -": none) and "count X n" (objects with screen X).
    std::string steps;
    std::string current;
    // The screen being shown adds nothing by itself: S alone gives 0, N opened over S gives 1, and
    // S with P and then N gives 2 while P stays current.
    int screenStack = 0;
    int popupStack = 0;
    /// The screens whose objects are active, in name order.
    std::string visible;
    /// Every call the screens got after the first screen was shown.
    std::string calls;
    bool quits = false;
};

// GoogleTest prints a failing parameter through this operator; without it the message would hold a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const TransitionCase& c) { return out << c.name; }

class ScreenControllerTest : public TestSupport::EngineTest, public testing::WithParamInterface<TransitionCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        g_calls.clear();
        // The controller is told its first screen by class name, as a string, so the classes have
        // to be registered before any controller starts.
        UI::ScreenClasses::Register<ScreenS>();
        UI::ScreenClasses::Register<ScreenN>();
        UI::ScreenClasses::Register<ScreenR>();
        UI::ScreenClasses::Register<PopupP>();
        UI::ScreenClasses::Register<PopupQ>();
        UI::ScreenClasses::Register<PanelL>();
        UI::ScreenClasses::Register<TemplateT>();
        // Builds T under the given parent only when a copy is asked for, which is why a script can
        // count no T before the first "open T" and one after it.
        Engine::Templates::Register("Screens/T", [](Engine::Transform* parent) {
            Engine::GameObject* object = Engine::GameObject::Create("T", parent);
            object->AddComponent<TemplateT>();
            return object;
        });
        // Ties the template to its screen class. The path must be the one registered just above,
        // or opening T would find nothing to copy.
        UI::ScreenTemplates::Add({"Screens/T", UI::ScreenClasses::NameOf(typeid(TemplateT))});
        // Both scenes are filled by the same function, so a screen opened in "Other" is a new
        // object with the same name as the one in "Menu".
        Engine::SceneManager::Register("Menu", PlaceScreens);
        Engine::SceneManager::Register("Other", PlaceScreens);
        // The scene is loaded before the test creates its controller, which looks for its first
        // screen as soon as it is activated.
        Engine::SceneManager::LoadSceneNow("Menu");
    }

    void Open(const std::string& screen, std::optional<std::string> scene) {
        // Show takes the screen class as a template argument, so a letter read from a script needs
        // a table of ready-made calls. The table is built once and captures nothing; at() throws
        // for a letter it does not hold. An empty scene means that the step named none.
        static const std::map<std::string, std::function<void(std::optional<std::string>)>> open{
            {"S", [](auto s) { UI::ScreenController::Show<ScreenS>({}, s); }},
            {"N", [](auto s) { UI::ScreenController::Show<ScreenN>({}, s); }},
            {"R", [](auto s) { UI::ScreenController::Show<ScreenR>({}, s); }},
            {"P", [](auto s) { UI::ScreenController::Show<PopupP>({}, s); }},
            {"Q", [](auto s) { UI::ScreenController::Show<PopupQ>({}, s); }},
            {"L", [](auto s) { UI::ScreenController::Show<PanelL>({}, s); }},
            {"T", [](auto s) { UI::ScreenController::Show<TemplateT>({}, s); }},
        };
        open.at(screen)(scene);
    }

    static std::string NameOfScreen(const UI::IScreen* screen) {
        if (!screen) return "-";
        // IScreen gives no access to a game object, so the name is reached by casting across to
        // Component. A missing screen gives "-", the same mark the scripts use in "current -".
        const auto* component = dynamic_cast<const Engine::Component*>(screen);
        return component ? component->gameObject().name() : "?";
    }

    static std::vector<UI::AbstractScreen*> Screens() {
        // Visible, Count and the "deactivate" step all work from this list; Visible drops the
        // inactive screens itself.
        return Engine::SceneManager::FindObjectsOfType<UI::AbstractScreen>(true);
    }

    static std::string Visible() {
        std::vector<std::string> names;
        for (UI::AbstractScreen* screen : Screens())
            if (screen->gameObject().activeInHierarchy()) names.push_back(screen->gameObject().name());
        // Sorting makes the result independent of the order in which the objects are found: active
        // P and N give "N P".
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const auto& n : names) joined += (joined.empty() ? "" : " ") + n;
        return joined;
    }

    // Counts objects rather than classes, so a second copy made from the template would show up as
    // 2.
    static int Count(const std::string& name) {
        const auto screens = Screens();
        return static_cast<int>(std::count_if(screens.begin(), screens.end(),
                                              [&](UI::AbstractScreen* s) { return s->gameObject().name() == name; }));
    }

    UI::ScreenController* controller = nullptr;
};

TEST_P(ScreenControllerTest, Transition) {
    const TransitionCase& c = GetParam();
    Engine::GameObject* object = Engine::GameObject::Create("ScreenController");
    // The object stays inactive while the component is added and set up. Activating it is what
    // opens the first screen, so FirstScreen and the back-key setting must be in place by then.
    object->SetActive(false);
    controller = object->AddComponent<UI::ScreenController>();
    const std::map<std::string, std::string> classOf{{"S", UI::ScreenClasses::NameOf(typeid(ScreenS))},
                                                     {"R", UI::ScreenClasses::NameOf(typeid(ScreenR))},
                                                     {"L", UI::ScreenClasses::NameOf(typeid(PanelL))}};
    controller->FirstScreen = classOf.at(c.firstScreen);
    controller->ExitFromAppAtBackPressed = c.exitOnBack;
    object->SetActive(true);
    ASSERT_EQ(NameOfScreen(controller->CurrentScreen()), c.firstScreen);
    // Drops the calls made while the first screen opened, so the expected lists begin with the
    // script and never hold S.Init.
    g_calls.clear();

    std::istringstream steps(c.steps);
    std::string step;
    while (std::getline(steps, step, ';')) {
        // Extraction skips the space left after each ";". Words that are absent stay empty: "
        // back" gives only a verb, while "count N 1" fills all three.
        std::istringstream words(step);
        std::string verb, arg, extra;
        words >> verb >> arg >> extra;
        SCOPED_TRACE(step);
        if (verb == "open") {
            // Cuts the "@" off the third word, so "@Other" asks for the scene "Other".
            Open(arg, extra.empty() ? std::nullopt : std::optional<std::string>(extra.substr(1)));
        } else if (verb == "back") {
            UI::ScreenController::GoBack();
        } else if (verb == "backkey") {
            // Press and release are both fed before the single frame that handles them, so one
            // step stands for one tap of the key.
            Engine::InputFeed::Key(Engine::KeyCode::Escape, true);
            Engine::InputFeed::Key(Engine::KeyCode::Escape, false);
            Engine::Runtime::Frame(1.0f / 60);
        } else if (verb == "frames") {
            for (int i = 0; i < std::stoi(arg); ++i) Engine::Runtime::Frame(1.0f / 60);
        } else if (verb == "load") {
            Engine::SceneManager::LoadSceneNow(arg);
        } else if (verb == "deactivate") {
            for (UI::AbstractScreen* s : Screens())
                if (s->gameObject().name() == arg) s->gameObject().SetActive(false);
        } else if (verb == "current") {
            EXPECT_EQ(NameOfScreen(controller->CurrentScreen()), arg);
        } else if (verb == "count") {
            EXPECT_EQ(Count(arg), std::stoi(extra));
        } else {
            // FAIL also leaves the test, so a mistyped step does not go on to the final checks and
            // bury its own message.
            FAIL() << "unknown step";
        }
    }
    std::string calls;
    for (const auto& call : g_calls) calls += (calls.empty() ? "" : " ") + call;
    EXPECT_EQ(NameOfScreen(controller->CurrentScreen()), c.current);
    EXPECT_EQ(controller->ScreenStackSize(), static_cast<size_t>(c.screenStack));
    EXPECT_EQ(controller->PopupStackSize(), static_cast<size_t>(c.popupStack));
    EXPECT_EQ(Visible(), c.visible);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Engine::Runtime::IsQuitting(), c.quits);
}

// Read the calls in the first row as a pattern. Opening N first initialises and hides it, then
// hides S, then shows N; going back hides N and only then returns to S. Init appears once per
// object, so a second "open T" logs no new T.Init. When N lies in another scene, S is hidden
// first, because that N exists only after the load.
const TransitionCase kTransitions[] = {
    {"FullToFullAndBackReturnsByShowing", "S", false, "open N; current N; back", "S", 0, 0, "S",
     "N.Init N.InstantHide S.Hide S.InstantHide N.Show N.InstantShow N.Hide N.InstantHide S.Return S.Show "
     "S.InstantShow"},
    {"ReturnIsInstantWhenTheScreenAsksForIt", "R", false, "open N; back", "R", 0, 0, "R",
     "N.Init N.InstantHide R.Hide R.InstantHide N.Show N.InstantShow N.Hide N.InstantHide R.Return R.InstantShow"},
    {"BackFromAPopupLeavesTheFullScreenAsItWas", "S", false, "open P; current P; back", "S", 0, 0, "S",
     "P.Init P.InstantHide P.Show P.InstantShow P.Hide P.InstantHide"},
    {"PopupOverPopupClosesOneAtATime", "S", false, "open P; open Q; current Q; back; current P; back", "S", 0, 0, "S",
     "P.Init P.InstantHide P.Show P.InstantShow Q.Init Q.InstantHide Q.Show Q.InstantShow Q.Hide Q.InstantHide "
     "P.Hide P.InstantHide"},
    {"FullScreenUnderAnOpenPopupSwapsUnderIt", "S", false, "open P; open N; current P", "P", 2, 0, "N P",
     "P.Init P.InstantHide P.Show P.InstantShow N.Init N.InstantHide S.Hide S.InstantHide N.Show N.InstantShow"},
    {"BackAfterTheSwapUnderThePopup", "S", false, "open P; open N; back; current N; back", "S", 0, 0, "S",
     "P.Init P.InstantHide P.Show P.InstantShow N.Init N.InstantHide S.Hide S.InstantHide N.Show N.InstantShow "
     "P.Hide P.InstantHide N.Hide N.InstantHide S.Return S.Show S.InstantShow"},
    {"APanelLeavesTheStacksAlone", "S", false, "open L", "S", 0, 0, "L S", "L.Init L.InstantHide L.Show L.InstantShow"},
    {"AFullScreenRequestWhileAPanelIsCurrentDoesNothing", "L", false, "open N", "L", 0, 0, "L", "N.Init N.InstantHide"},
    {"BackWithEmptyStacksDoesNothing", "S", false, "back; backkey", "S", 0, 0, "S", ""},
    {"BackWithEmptyStacksQuitsWhenAsked", "S", true, "backkey", "S", 0, 0, "S", "", true},
    {"TheBackKeyGoesBack", "S", false, "open P; backkey", "S", 0, 0, "S",
     "P.Init P.InstantHide P.Show P.InstantShow P.Hide P.InstantHide"},
    {"ATemplateIsCopiedOnceAndInitialisedOnce", "S", false, "count T 0; open T; count T 1; back; open T; count T 1",
     "T", 1, 0, "T",
     "T.Init T.InstantHide S.Hide S.InstantHide T.Show T.InstantShow T.Hide T.InstantHide S.Return S.Show "
     "S.InstantShow S.Hide S.InstantHide T.Show T.InstantShow"},
    {"AnInactivePlacedScreenIsUsedWithoutACopy", "S", false, "deactivate N; open N; count N 1", "N", 1, 0, "N",
     "N.Init N.InstantHide S.Hide S.InstantHide N.Show N.InstantShow"},
    {"ASceneLoadForgetsTheScreens", "S", false, "open P; load Other; current -", "-", 0, 0, "L N P Q R S",
     "P.Init P.InstantHide P.Show P.InstantShow"},  // a load the controller did not ask for hides nothing
    {"AScreenInAnotherSceneOpensOnceItHasLoaded", "S", false, "open N @Other; current S; frames 5", "N", 0, 0, "N",
     "S.Hide S.InstantHide N.Init N.InstantHide N.Show N.InstantShow"},
    {"RequestsWhileWaitingForTheSceneAreIgnored", "S", false, "open N @Other; open P; back; frames 5; current N", "N",
     0, 0, "N", "S.Hide S.InstantHide N.Init N.InstantHide N.Show N.InstantShow"},
    {"ARequestForTheCurrentClassIsIgnored", "S", false, "open S", "S", 0, 0, "S", ""},
};

// Names each test after its row; GoogleTest needs these names to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenControllerTest, testing::ValuesIn(kTransitions),
                         [](const auto& param) { return param.param.name; });

// Registers no classes and places no screens, so each test has to set up what it looks for.
class ScreenLookupTest : public TestSupport::EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
};

TEST_F(ScreenLookupTest, AMissingFirstScreenIsLoggedAndNothingOpens) {
    UI::ScreenClasses::Register<ScreenS>();
    Engine::GameObject* object = Engine::GameObject::Create("ScreenController");
    object->SetActive(false);
    auto* controller = object->AddComponent<UI::ScreenController>();
    controller->FirstScreen = UI::ScreenClasses::NameOf(typeid(ScreenS));  // registered, but no screen holds it
    object->SetActive(true);
    EXPECT_EQ(controller->CurrentScreen(), nullptr);
    EXPECT_TRUE(Logged("Unable to find screen " + controller->FirstScreen));
    EXPECT_TRUE(Logged("Unable to find first screen!"));
}

TEST_F(ScreenLookupTest, ASecondControllerRemovesItself) {
    auto* first = Engine::GameObject::Create("A")->AddComponent<UI::ScreenController>();
    first->FirstScreen.clear();
    Engine::GameObject* second = Engine::GameObject::Create("B");
    second->AddComponent<UI::ScreenController>();
    // The second object is marked for destruction while the component is being added, and can
    // still be asked about it here because no frame has run since.
    EXPECT_TRUE(second->IsDestroying());
    EXPECT_EQ(UI::ScreenController::GetInstance(), first);
}

TEST_F(ScreenLookupTest, TheRegistryMatchesTheExactClassAndDropsDestroyedScreens) {
    struct Derived : ScreenS {};
    UI::ScreenLocator locator("Screens");
    auto* derived = Engine::GameObject::Create("D")->AddComponent<Derived>();
    locator.AddScreenToCreated(derived);
    EXPECT_EQ(locator.FindScreenOfType<ScreenS>(), nullptr);  // a subclass is not the class
    auto* exact = Engine::GameObject::Create("S")->AddComponent<ScreenS>();
    // This screen was never handed to the locator, yet it is found, while the added subclass
    // object still does not match.
    EXPECT_EQ(locator.FindScreenOfType<ScreenS>(), exact);
    Engine::GameObject::Destroy(&exact->gameObject());
    EXPECT_FALSE(locator.HasScreenInList(exact));
    EXPECT_EQ(locator.FindScreenOfType<ScreenS>(), nullptr);
}

TEST_F(ScreenLookupTest, AHideOfADestroyedScreenStillCallsItsCallback) {
    auto* screen = Engine::GameObject::Create("S")->AddComponent<ScreenS>();
    Engine::GameObject::Destroy(&screen->gameObject());
    // This fixture's SetUp does not clear the shared list, so entries left by earlier tests have
    // to go before the exact comparison below.
    g_calls.clear();
    bool called = false;
    // A caller waiting for the hide to end before it goes on would be stuck if a destroyed screen
    // dropped the callback.
    screen->Hide([&] { called = true; });
    screen->Show({});
    EXPECT_TRUE(called);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"S.Hide", "S.Show"}));  // the base did nothing else
}

TEST_F(ScreenLookupTest, TheNextScreenComesInAtOnceOrWhenTheOldOneHasSlidOut) {
    struct Case {
        bool showNextAfterAnimation;
        bool nextActiveAtOnce;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.showNextAfterAnimation ? "after the animation" : "at once");
        Engine::MainLoop::InstallHeadless();
        UI::ScreenClasses::Register<ScreenS>();
        UI::ScreenClasses::Register<ScreenN>();
        Engine::UI::Canvas& canvas = UI::UICanvas::Instance()->Canvas();
        // The tag is a null pointer that is never read; its type alone tells the generic lambda
        // which screen class to add.
        const auto place = [&](auto* tag, const char* name) {
            using Screen = std::remove_pointer_t<decltype(tag)>;
            Engine::GameObject* object = Engine::GameObject::Create(name);
            auto& element = UI::UICanvas::Instance()->Layer(UI::UILayer::Screens).Add<Engine::UI::Element>(name);
            object->AddComponent<Engine::UI::ElementView>()->Bind(canvas, element);
            // The animator makes hiding take time. The screens in the transition scripts have
            // none, so their Hide ends within the call and the two orders could not be told apart.
            object->AddComponent<UI::ElementAnimator>();
            auto* screen = object->AddComponent<Screen>();
            screen->ShowNextAfterAnimation = c.showNextAfterAnimation;
            return screen;
        };
        ScreenS* first = place(static_cast<ScreenS*>(nullptr), "S");
        ScreenN* next = place(static_cast<ScreenN*>(nullptr), "N");
        Engine::GameObject* object = Engine::GameObject::Create("ScreenController");
        object->SetActive(false);
        auto* controller = object->AddComponent<UI::ScreenController>();
        controller->FirstScreen = UI::ScreenClasses::NameOf(typeid(ScreenS));
        object->SetActive(true);
        // Lets the opening slide finish first, so that the checks below see only the change from S
        // to N.
        Engine::Runtime::Advance(1);  // the first screen has slid in
        UI::ScreenController::Show<ScreenN>();
        EXPECT_EQ(controller->CurrentScreen(), next);  // at once, before any animation ends
        EXPECT_EQ(next->gameObject().activeSelf(), c.nextActiveAtOnce);
        EXPECT_TRUE(first->gameObject().activeSelf());  // sliding out
        Engine::Runtime::Advance(0.55f);
        EXPECT_FALSE(first->gameObject().activeSelf());
        EXPECT_TRUE(next->gameObject().activeSelf());
        // Each round needs a fresh engine: with the first controller still present, the next one
        // would remove itself. This is also why the classes are registered inside the loop.
        ResetEngine();
    }
}

}  // namespace
