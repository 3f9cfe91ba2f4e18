// The options popup from its screen file: the sound button's thresholds (and the music it flips), the labels and
// marks at the edge of "on", every choice kept across a restart, and a change of language that every text on the
// screen follows at once.
#include <gtest/gtest.h>

#include "engine/core/player_prefs.h"
#include "engine/ui/input_field.h"
#include "foundation/localize_text.h"
#include "match/gameplay_camera.h"
#include "menu_fixture.h"
#include "profile/user.h"
#include "ui/local_user.h"
#include "ui/options_popup.h"

namespace {

using Brimlark::LanguageCode;
using Brimlark::Localizator;
using Brimlark::SoundManager;
using UI::Screens::OptionsPopup;

// The tests call the popup's Switch methods directly instead of pressing its buttons, then read
// the outcome from SoundManager, GameplayCamera, Localizator and the popup's own labels and marks.
// Where a choice has to last, the test calls Restart and reads the value again, so it must come
// from storage and not from the popup.
class OptionsPopupTest : public TestSupport::MenuTest {
protected:
    // Opens the menu first if it is not the current screen, so a loop can call this again after
    // Restart. The result can be null when the popup did not become current, which is why callers
    // assert on it before use.
    OptionsPopup* OpenOptions() {
        if (!Current<UI::Screens::MainMenuScreen>()) OpenMenu();
        UI::ScreenController::Show<OptionsPopup>();
        Frames(30);
        return Current<OptionsPopup>();
    }
};

TEST_F(OptionsPopupTest, TheSoundButtonGoesByHalfAndFlipsTheMusicAndBothOutliveARestart) {
    struct Case {
        float sound, music;
        float soundAfter, musicAfter;
    };
    // The sound turns off above 0.5 and fully on at 0.5 or below: 0.51 gives 0, while 0.5 and 0.3
    // give 1. The music flips by its own level and not by the sound's, and half is not its limit:
    // 0.2 gives 0. So the two can end up opposite, as {0.3, 1} gives sound 1 and music 0.
    const Case cases[] = {
        {1, 1, 0, 0},        {0, 0, 1, 1},    {0.3f, 1, 1, 0},
        {0.7f, 1, 0, 0},     {0.5f, 0, 1, 1}, {1, 0, 0, 1},  // sound on, music off: sound off, music on
        {0.51f, 0.2f, 0, 0},
    };
    for (const Case& c : cases) {
        OptionsPopup* popup = OpenOptions();
        ASSERT_NE(popup, nullptr);
        // The levels are set after the popup has opened, so SwitchSound has to go by the level at
        // the press. The third row shows it: the second leaves 1 stored, the popup opens on that,
        // the level becomes 0.3, and the press must give 1, not 0.
        SoundManager::SetSoundLevel(c.sound);
        SoundManager::SetMusicLevel(c.music);
        popup->SwitchSound();
        EXPECT_FLOAT_EQ(SoundManager::GetSoundLevel(), c.soundAfter) << c.sound << " " << c.music;
        EXPECT_FLOAT_EQ(SoundManager::GetMusicLevel(), c.musicAfter) << c.sound << " " << c.music;
        Restart();
        EXPECT_FLOAT_EQ(SoundManager::GetSoundLevel(), c.soundAfter) << "after a restart";
        EXPECT_FLOAT_EQ(SoundManager::GetMusicLevel(), c.musicAfter) << "after a restart";
    }
}

TEST_F(OptionsPopupTest, TheLabelsAndMarksSayOnAboveTheSmallestLevel) {
    struct Case {
        float level;
        bool on;
    };
    // The limit for "on" lies between 0.000001 and 0.000002, far below the half that SwitchSound
    // goes by. A level of 0.3 therefore reads "on" here, although the next press would raise it to
    // 1 instead of muting it.
    const Case cases[] = {{0, false}, {0.000001f, false}, {0.000002f, true}, {0.3f, true}, {1, true}};
    OptionsPopup* popup = OpenOptions();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->soundLabel, nullptr);
    for (const Case& c : cases) {
        SoundManager::SetSoundLevel(c.level);
        SoundManager::SetMusicLevel(c.level);
        // The levels were changed behind the popup's back, so it is told to redraw its labels and
        // marks before they are read.
        popup->OnChange();
        EXPECT_EQ(popup->soundLabel->text(), c.on ? "Sound: on" : "Sound: off") << c.level;
        EXPECT_EQ(popup->musicLabel->text(), c.on ? "Music: on" : "Music: off") << c.level;
        EXPECT_EQ(popup->SoundON->active(), c.on) << c.level;
        EXPECT_EQ(popup->SoundOFF->active(), !c.on) << c.level;
        EXPECT_EQ(popup->musicON->active(), c.on) << c.level;
    }
}

TEST_F(OptionsPopupTest, VibrationTheTurningCameraAndTheLanguageOutliveARestart) {
    keepLanguage = true;
    const std::vector<LanguageCode> languages = Localizator::Languages();
    // With a single language the switch would come back to the same one, and the checks after the
    // restart would prove nothing about storage.
    ASSERT_GE(languages.size(), 2u);
    const bool vibration = SoundManager::GetVibration();
    const bool turning = Gameplay::GameplayCamera::TurningChosen();
    // Round the whole list of languages, restarting after each switch: back to the first one.
    for (size_t i = 0; i < languages.size(); ++i) {
        OptionsPopup* popup = OpenOptions();
        ASSERT_NE(popup, nullptr);
        // Read anew in each round, because a round starts from whatever the previous one left
        // flipped.
        const bool vibrationBefore = SoundManager::GetVibration();
        const bool turningBefore = Gameplay::GameplayCamera::TurningChosen();
        popup->SwitchVibration();
        popup->SwitchCameraTurning();
        popup->SwitchLanguage();
        const LanguageCode chosen = Localizator::GetLanguage();
        // Holds only if the test starts on the first language of the list. With three languages
        // the rounds choose entries 1, 2 and 0, the remainder bringing the last round back to the
        // front.
        EXPECT_EQ(chosen, languages[(i + 1) % languages.size()]);
        EXPECT_EQ(popup->vibrationON->active(), !vibrationBefore);
        EXPECT_EQ(popup->cameraON->active(), !turningBefore);
        Restart();
        EXPECT_EQ(SoundManager::GetVibration(), !vibrationBefore) << i;
        EXPECT_EQ(Gameplay::GameplayCamera::TurningChosen(), !turningBefore) << i;
        EXPECT_EQ(Localizator::GetLanguage(), chosen) << i;
    }
    EXPECT_EQ(Localizator::GetLanguage(), languages.front());
    // Each round flips the setting once, so the number of languages decides where it ends: two
    // rounds restore the starting value, three leave it inverted.
    EXPECT_EQ(SoundManager::GetVibration(), languages.size() % 2 == 0 ? vibration : !vibration);
    EXPECT_EQ(Gameplay::GameplayCamera::TurningChosen(), languages.size() % 2 == 0 ? turning : !turning);
}

TEST_F(OptionsPopupTest, EveryTextOnTheScreenFollowsAChangeOfLanguageAtOnce) {
    // The name is set before the menu opens, so that the nickname field has a text in it that a
    // change of language must leave alone.
    UI::LocalUser()->SetName("Max");
    UI::Screens::MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    OptionsPopup* popup = OpenOptions();
    ASSERT_NE(popup, nullptr);
    // What a player's own text or a number shows stays: the nickname, the rank, the scores.
    const auto isOwnText = [&](const Engine::UI::Text* text) {
        // The text element lies somewhere below the input field, so the whole chain of parents is
        // searched for the field.
        for (const Engine::UI::Element* e = text; e; e = e->parent())
            if (e == menu->nicknameField) return true;
        const std::string& shown = text->text();
        // A text made up of nothing but digits, "x", "/" and spaces has no words to translate:
        // "3/10" and "x2" are skipped, while "Level 3" is checked.
        return shown.empty() || shown.find_first_not_of("0123456789x/ ") == std::string::npos;
    };
    struct Seen {
        Engine::UI::Text* text;
        std::string before;
    };
    // Keeps the element together with a copy of its words from before the switch. The pointers are
    // used again afterwards, so the switch has to change the texts in place; rebuilding the
    // screens would leave them dangling.
    std::vector<Seen> seen;
    for (Engine::UI::Text* text : VisibleTexts())
        if (!isOwnText(text)) seen.push_back({text, text->text()});
    // Guards against a hollow pass: with an empty list the loop below would check nothing.
    ASSERT_GE(seen.size(), 8u) << "the menu's and the popup's words";
    popup->SwitchLanguage();
    ASSERT_EQ(Localizator::GetLanguage(), LanguageCode::Russian);
    for (const Seen& s : seen) {
        // This relies on the words differing between the two languages. A text spelled alike in
        // both would fail here even if it had been translated.
        EXPECT_NE(s.text->text(), s.before) << s.text->name << " still shows \"" << s.before << "\"";
        // A text without a key can only be checked for having changed. One with a key must show
        // exactly that key's translation.
        if (!s.text->translationKey.empty()) {
            EXPECT_EQ(s.text->text(), Localizator::s(s.text->translationKey)) << s.text->name;
        }
    }
    // The label is put together from two translations, so it is compared as a whole. The capital
    // is made after joining, and any colon in it has to come from the translation of "sound".
    EXPECT_EQ(popup->soundLabel->text(),
              Brimlark::LocalizeText::FirstLetterToUpper(
                  Localizator::s("sound") + " " + Localizator::s(SoundManager::GetSoundLevel() > 0 ? "on" : "off")));
}

}  // namespace

namespace {

/// Every visible element of `root` lies on the canvas, and no two of its controls overlap.
void ExpectWhole(Engine::UI::Element& root, const glm::vec2& canvasSize, const std::string& where) {
    std::vector<Engine::UI::Element*> controls;
    std::vector<Engine::UI::Element*> stack{&root};
    while (!stack.empty()) {
        Engine::UI::Element* e = stack.back();
        stack.pop_back();
        // An inactive element is dropped along with its whole subtree, since its children are not
        // pushed.
        if (!e->active()) continue;
        for (const glm::vec2& corner : e->CanvasCorners()) {
            // Half a canvas unit of slack on each side keeps rounding in the layout from failing
            // an element that sits exactly on the edge.
            EXPECT_GE(corner.x, -0.5f) << where << ": " << e->name;
            EXPECT_GE(corner.y, -0.5f) << where << ": " << e->name;
            EXPECT_LE(corner.x, canvasSize.x + 0.5f) << where << ": " << e->name;
            EXPECT_LE(corner.y, canvasSize.y + 0.5f) << where << ": " << e->name;
        }
        // Elements of zero width are left out, as they cannot cover another control.
        if (e->HandlesPointer() && e->localRect().size.x > 0) controls.push_back(e);
        for (size_t i = 0; i < e->childCount(); ++i) stack.push_back(&e->child(i));
    }
    for (size_t a = 0; a < controls.size(); ++a)
        for (size_t b = a + 1; b < controls.size(); ++b) {
            const auto ca = controls[a]->CanvasCorners(), cb = controls[b]->CanvasCorners();
            // Corner 0 is taken as the lowest and corner 2 as the highest, which suits unrotated
            // rectangles. Two controls are apart when one ends before the other begins on either
            // axis; touching counts as apart, so spans 0 to 100 and 100 to 200 pass. A control
            // nested inside another counts as an overlap.
            const bool apart = ca[2].x <= cb[0].x || cb[2].x <= ca[0].x || ca[2].y <= cb[0].y || cb[2].y <= ca[0].y;
            EXPECT_TRUE(apart) << where << ": " << controls[a]->name << " over " << controls[b]->name;
        }
}

class WindowShapes : public OptionsPopupTest {};

TEST_F(WindowShapes, TheMenuAndTheOptionsStayWholeInEveryWindowShape) {
    UI::Screens::MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Engine::UI::Canvas& canvas = UI::UICanvas::Instance()->Canvas();
    struct Case {
        glm::vec2 pixels;
        const char* name;
    };
    const Case cases[] = {
        {{540, 960}, "540x960"}, {{1080, 1920}, "1080x1920"}, {{960, 540}, "960x540"}, {{1440, 1800}, "1440x1800"}};
    for (const Case& c : cases) {
        // The bounds come from the canvas after this layout and not from the pixel size, since the
        // two need not be in the same units.
        canvas.Layout(c.pixels);
        ExpectWhole(*menu->View(), canvas.size(), std::string("menu at ") + c.name);
    }
    // The menu's own panels, each shown alone over the menu.
    for (Engine::UI::Element* panel : {menu->multiPlayerPanel, menu->letsGoPanel, menu->RatePanel, menu->CleamPenal}) {
        ASSERT_NE(panel, nullptr);
        const bool was = panel->active();
        panel->SetActive(true);
        // Both stay hidden for the rest of the test, including the options check at the end; only
        // the panel itself is put back.
        for (Engine::UI::Element* e : {menu->Cleam, menu->Cleamd}) e->SetActive(false);
        for (const Case& c : cases) {
            canvas.Layout(c.pixels);
            ExpectWhole(*panel, canvas.size(), panel->name + " at " + c.name);
        }
        panel->SetActive(was);
    }
    OptionsPopup* popup = OpenOptions();
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases) {
        canvas.Layout(c.pixels);
        ExpectWhole(*popup->View(), canvas.size(), std::string("options at ") + c.name);
    }
}

}  // namespace
