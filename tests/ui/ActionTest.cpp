// Actions: update rules at idle time, how bound controls and menu items follow
// an action, execution, shortcuts, and the end of either side of a binding.
#include "HeadlessApp.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using uitest::TTestWindow;

// Both update rules read the same flag with opposite sense, so one Idle pass enables exactly one
// of the restore and close buttons. The Exit menu item is bound to the close action, so it follows
// the close button.
TEST(Actions, IdleRunsUpdateRulesAndBoundControlsFollow) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    bool haveRows = false;
    window.RestoreActn().OnUpdate = [&](ui::TAction& a) { a.SetEnabled(haveRows); };
    window.CloseActn().OnUpdate = [&](ui::TAction& a) { a.SetEnabled(!haveRows); };
    // Show comes before the first Idle because Idle skips forms that are not showing, as the next
    // test checks.
    window.Show();

    h.app.Idle();
    EXPECT_FALSE(window.RestoreBtn().Enabled());
    EXPECT_TRUE(window.CloseBtn().Enabled());
    EXPECT_TRUE(window.MenuItem("Exit").Enabled());

    // Changing the flag alone changes no control here. Only the second Idle call runs the rules
    // again and flips all three states.
    haveRows = true;
    h.app.Idle();
    EXPECT_TRUE(window.RestoreBtn().Enabled());
    EXPECT_FALSE(window.CloseBtn().Enabled());
    EXPECT_FALSE(window.MenuItem("Exit").Enabled());
}

TEST(Actions, IdleLeavesHiddenFormsAndFormsBehindAModalOneAlone) {
    uitest::HeadlessApp h;
    TTestWindow main(h.app);
    // The dialog gets the main window as its second constructor argument and is later shown
    // modally over it.
    TTestWindow dialog(h.app, &main);
    int mainUpdates = 0, dialogUpdates = 0;
    main.RestoreActn().OnUpdate = [&](ui::TAction&) { ++mainUpdates; };
    dialog.RestoreActn().OnUpdate = [&](ui::TAction&) { ++dialogUpdates; };

    // Neither form is showing, so this Idle pass must run no rule and mainUpdates stays 0.
    h.app.Idle();
    EXPECT_EQ(mainUpdates, 0);  // not showing yet

    main.Show();
    // The backend calls this responder while the dialog is modal. An Idle pass made from inside it
    // must skip the main form, which lies behind the modal one. The mrOk it returns becomes
    // ShowModal's result.
    h.backend.OnModal = [&](ui::TForm&) {
        const int before = mainUpdates;
        h.app.Idle();
        EXPECT_EQ(mainUpdates, before);
        return ui::mrOk;
    };
    EXPECT_EQ(dialog.ShowModal(), ui::mrOk);
    EXPECT_GE(dialogUpdates, 2);  // once as the modal loop starts, once by the responder
    // Once the modal loop ends, the main form takes input again. The next Idle then reaches its
    // rule exactly once, which gives before + 1.
    EXPECT_TRUE(main.AcceptsInput());

    const int before = mainUpdates;
    h.app.Idle();
    EXPECT_EQ(mainUpdates, before + 1);
}

// Execute runs OnUpdate first, so the rule decides the enabled state at the moment of execution. A
// disabled action returns false and never calls OnExecute.
TEST(Actions, ExecuteRunsTheUpdateRuleFirstAndSkipsADisabledAction) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    bool allowed = false;
    int runs = 0;
    ui::TAction& action = window.RestoreActn();
    action.OnUpdate = [&](ui::TAction& a) { a.SetEnabled(allowed); };
    action.OnExecute = [&](ui::TAction&) { ++runs; };

    EXPECT_FALSE(action.Execute());
    EXPECT_EQ(runs, 0);
    allowed = true;
    EXPECT_TRUE(action.Execute());
    EXPECT_EQ(runs, 1);

    // A click on the bound button executes it; a disabled button takes no click.
    window.RestoreBtn().Click();
    // The click goes through the button's bound action, so runs moves from 1 to 2.
    EXPECT_EQ(runs, 2);
    allowed = false;
    h.app.Idle();  // not showing: nothing updated
    // The window is not showing, so the rule is applied by calling Update directly. The button
    // follows the disabled action, so the next Click is refused and runs stays 2.
    action.Update();
    EXPECT_FALSE(window.RestoreBtn().Enabled());
    window.RestoreBtn().Click();
    EXPECT_EQ(runs, 2);
}

// A client follows the action's caption only while it shows the action's caption.
TEST(Actions, ClientsKeepATextOfTheirOwn) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    ui::TAction& close = window.CloseActn();
    // Both clients show the action's old caption, so both follow to "Beenden".
    close.SetCaption("Beenden");
    EXPECT_EQ(window.CloseBtn().Caption(), "Beenden");
    EXPECT_EQ(window.MenuItem("Exit").Caption(), "Beenden");

    // From here on the item shows a caption of its own that differs from the action's "Beenden",
    // so on the next change only the button takes "Quit".
    window.MenuItem("Exit").SetCaption("E&xit program");
    close.SetCaption("Quit");
    EXPECT_EQ(window.CloseBtn().Caption(), "Quit");
    EXPECT_EQ(window.MenuItem("Exit").Caption(), "E&xit program");

    // Enabled state changes keep the item's own caption.
    close.SetEnabled(false);
    EXPECT_FALSE(window.MenuItem("Exit").Enabled());
    EXPECT_EQ(window.MenuItem("Exit").Caption(), "E&xit program");
}

// The rule by which a client follows its action, property by property.
TEST(Actions, AClientFollowsOnlyTheValuesStillEqualToTheAction) {
    using ui::ActionState;
    // Follow compares each property the client shows with the action's old value. A property takes
    // the new value, and its flag joins the returned mask, only where the client still equals the
    // old value and the new value differs. Example from "several at once": the caption "Mine"
    // differs from "Exit" and stays. The hint "Ends" matches and becomes "Closes". The default
    // visible matches and becomes false. The result is apHint | apVisible.
    const ui::TShortCut ctrlQ = ui::scCtrl | 'Q', ctrlX = ui::scCtrl | 'X';
    // The fields are own (the client's state before), from and to (the action's old and new
    // states), followed (the client's expected state after) and changed (the mask Follow should
    // return). Fields left out of a designated initializer keep their defaults, and the cases show
    // that those defaults are enabled and visible.
    struct Case {
        const char* what;
        ActionState own, from, to;
        ActionState followed;
        ui::ActionProperties changed;
    };
    // In "own value equal to the new one" the client already shows "Quit" but not the old "Exit",
    // so nothing is copied and the mask stays 0. The mask counts only values actually written.
    const Case cases[] = {
        {"caption shown", {.caption = "Exit"}, {.caption = "Exit"}, {.caption = "Quit"}, {.caption = "Quit"},
         ui::apCaption},
        {"caption of its own", {.caption = "E&xit"}, {.caption = "Exit"}, {.caption = "Quit"}, {.caption = "E&xit"}, 0},
        {"hint shown", {.hint = "Ends"}, {.hint = "Ends"}, {.hint = "Closes"}, {.hint = "Closes"}, ui::apHint},
        {"hint of its own", {.hint = "Mine"}, {.hint = "Ends"}, {.hint = "Closes"}, {.hint = "Mine"}, 0},
        {"disabled", {}, {}, {.enabled = false}, {.enabled = false}, ui::apEnabled},
        {"enabled again while hidden", {.enabled = false, .visible = false}, {.enabled = false, .visible = false},
         {.visible = false}, {.visible = false}, ui::apEnabled},
        {"hidden while disabled", {.enabled = false}, {.enabled = false}, {.enabled = false, .visible = false},
         {.enabled = false, .visible = false}, ui::apVisible},
        {"checked", {}, {}, {.checked = true}, {.checked = true}, ui::apChecked},
        {"unchecked while hidden", {.visible = false, .checked = true}, {.visible = false, .checked = true},
         {.visible = false}, {.visible = false}, ui::apChecked},
        {"shortcut shown", {.shortCut = ctrlQ}, {.shortCut = ctrlQ}, {.shortCut = ctrlX}, {.shortCut = ctrlX},
         ui::apShortCut},
        {"shortcut of its own", {.shortCut = ui::scNone}, {.shortCut = ctrlQ}, {.shortCut = ctrlX},
         {.shortCut = ui::scNone}, 0},
        // Already showing the new value: nothing to show again.
        {"own value equal to the new one", {.caption = "Quit"}, {.caption = "Exit"}, {.caption = "Quit"},
         {.caption = "Quit"}, 0},
        // A property the action keeps is left alone, though the client's differs.
        {"other property differs", {.caption = "Mine", .enabled = false}, {.caption = "Exit"},
         {.caption = "Exit", .enabled = false}, {.caption = "Mine", .enabled = false}, 0},
        {"several at once", {.caption = "Mine", .hint = "Ends"}, {.caption = "Exit", .hint = "Ends"},
         {.caption = "Quit", .hint = "Closes", .visible = false}, {.caption = "Mine", .hint = "Closes", .visible = false},
         ui::apHint | ui::apVisible},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionState own = c.own;
        // Follow works on a copy, so every case starts from its own c.own. The mask is compared
        // first, then the resulting state.
        EXPECT_EQ(own.Follow(c.from, c.to), c.changed);
        // The caption and hint are streamed only to show which texts differ when the comparison
        // fails.
        EXPECT_TRUE(own == c.followed) << own.caption << " / " << own.hint;
    }
}

// Every property an action changes reaches the bound menu item, and those a
// control shows reach the bound button.
TEST(Actions, BoundClientsShowEveryChangedProperty) {
    const ui::TShortCut ctrlQ = ui::scCtrl | 'Q';
    // controlShows is empty for checked and shortcut, because a button does not show them. For
    // those cases the loop checks only the menu item.
    struct Case {
        const char* what;
        std::function<void(ui::TAction&)> change;
        std::function<bool(const ui::TMenuItem&)> itemShows;
        std::function<bool(const ui::TControl&)> controlShows;  // empty: controls do not show it
    };
    const Case cases[] = {
        {"caption", [](ui::TAction& a) { a.SetCaption("Quit"); },
         [](const ui::TMenuItem& i) { return i.Caption() == "Quit"; },
         [](const ui::TControl& c) { return c.Caption() == "Quit"; }},
        {"hint", [](ui::TAction& a) { a.SetHint("Ends the program"); },
         [](const ui::TMenuItem& i) { return i.Hint() == "Ends the program"; },
         [](const ui::TControl& c) { return c.Hint() == "Ends the program"; }},
        {"enabled", [](ui::TAction& a) { a.SetEnabled(false); }, [](const ui::TMenuItem& i) { return !i.Enabled(); },
         [](const ui::TControl& c) { return !c.Enabled(); }},
        {"visible", [](ui::TAction& a) { a.SetVisible(false); }, [](const ui::TMenuItem& i) { return !i.Visible(); },
         [](const ui::TControl& c) { return !c.Visible(); }},
        {"checked", [](ui::TAction& a) { a.SetChecked(true); }, [](const ui::TMenuItem& i) { return i.Checked(); }, {}},
        {"shortcut", [&](ui::TAction& a) { a.SetShortCut(ctrlQ); },
         [&](const ui::TMenuItem& i) { return i.ShortCut() == ctrlQ; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh app and window, so one case's change, such as a hidden action,
        // cannot reach the next case.
        uitest::HeadlessApp h;
        TTestWindow window(h.app);
        // The change goes through the close action, which is bound to both the Exit menu item and
        // the close button.
        c.change(window.CloseActn());
        EXPECT_TRUE(c.itemShows(window.MenuItem("Exit")));
        if (c.controlShows) {
            EXPECT_TRUE(c.controlShows(window.CloseBtn()));
        }
    }
}

// A client that changes its action while it hears of another change.
class MeddlingClient : public ui::ActionClient {
public:
    // Holds the caption the action reported during the caption notification. The test expects the
    // old caption here.
    std::string captionSeen;

private:
    // Reports the state last passed to ShowLinked as what this client currently shows.
    ui::ActionState LinkedState() const override { return shown_; }
    // Stores the whole state first. Then, only for a caption change while bound, it reads the
    // action and changes the action's hint inside the action's own notification.
    void ShowLinked(const ui::ActionState& state, ui::ActionProperties which) override {
        shown_ = state;
        // SetHint below notifies again with a mask that has no caption flag. That nested call
        // returns here instead of setting the hint once more.
        if (!(which & ui::apCaption) || !Action()) return;
        captionSeen = Action()->Caption();
        Action()->SetHint("set meanwhile");
    }
    ui::ActionState shown_;
};

// Clients hear of a change while the action still holds its old value, and a
// property they set meanwhile is not overwritten when the new one is stored.
TEST(Actions, AChangeIsStoredAfterTheClientsHeardOfIt) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    ui::TAction& action = window.CloseActn();
    MeddlingClient client;
    client.SetAction(&action);

    // Clients are notified while the action still holds "Exit". The new caption is stored
    // afterwards, and only the caption is stored, so the hint set meanwhile survives.
    action.SetCaption("Quit");

    EXPECT_EQ(client.captionSeen, "Exit");
    EXPECT_EQ(action.Caption(), "Quit");
    EXPECT_EQ(action.Hint(), "set meanwhile");
    client.SetAction(nullptr);
}

// The form redraws its menu from these calls: a new shape (an item shown,
// hidden, or turned into or out of a separator) or one item's new look.
TEST(Menus, AnItemTellsItsMenuOfEachChangeAndWhetherTheShapeChanged) {
    // calls records the structure flag of each OnChange call in order. The "same caption", "same
    // shortcut" and "hint" cases expect no call at all.
    struct Case {
        const char* what;
        std::function<void(ui::TMenuItem&)> change;
        std::vector<bool> calls;  // the structure flag of each call
    };
    const Case cases[] = {
        {"caption", [](ui::TMenuItem& i) { i.SetCaption("&Quit"); }, {false}},
        {"caption to a separator", [](ui::TMenuItem& i) { i.SetCaption("-"); }, {true}},
        {"separator to a caption", [](ui::TMenuItem& i) { i.SetCaption("-"); i.SetCaption("&Quit"); }, {true, true}},
        {"same caption", [](ui::TMenuItem& i) { i.SetCaption(i.Caption()); }, {}},
        {"hint", [](ui::TMenuItem& i) { i.SetHint("Ends the program"); }, {}},
        {"disabled", [](ui::TMenuItem& i) { i.SetEnabled(false); }, {false}},
        {"hidden", [](ui::TMenuItem& i) { i.SetVisible(false); }, {true}},
        {"checked", [](ui::TMenuItem& i) { i.SetChecked(true); }, {false}},
        {"shortcut", [](ui::TMenuItem& i) { i.SetShortCut(ui::scCtrl | 'Q'); }, {false}},
        {"same shortcut", [](ui::TMenuItem& i) { i.SetShortCut(i.ShortCut()); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uitest::HeadlessApp h;
        TTestWindow window(h.app);
        ui::TMenuItem& exit = window.MenuItem("Exit");
        std::vector<bool> calls;
        // The handler also checks that every call names the Exit item.
        window.Menu()->OnChange = [&](ui::TMenuItem* item, bool structure) {
            EXPECT_EQ(item, &exit);
            calls.push_back(structure);
        };
        c.change(exit);
        EXPECT_EQ(calls, c.calls);
        // Cleared before the iteration ends. calls is destroyed before window, and the handler
        // refers to calls, so nothing the window does while being destroyed can reach it.
        window.Menu()->OnChange = nullptr;
    }
}

// IsShortCut returns true only when an enabled action takes the key, and it executes that action.
// Ctrl+Q matches nothing, returns false and runs nothing.
TEST(Actions, ShortCutsExecuteEnabledActions) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    int restores = 0, opens = 0;
    window.RestoreActn().OnExecute = [&](ui::TAction&) { ++restores; };
    window.OpenActn().OnExecute = [&](ui::TAction&) { ++opens; };

    EXPECT_TRUE(window.IsShortCut(ui::TextToShortCut("Ctrl+R")));
    EXPECT_TRUE(window.IsShortCut(ui::TextToShortCut("Ctrl+O")));  // through the menu item
    EXPECT_FALSE(window.IsShortCut(ui::TextToShortCut("Ctrl+Q")));
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(opens, 1);

    // No Idle follows this assignment, yet Ctrl+R is refused at once. So IsShortCut applies the
    // update rule before executing, just as Execute does.
    window.RestoreActn().OnUpdate = [](ui::TAction& a) { a.SetEnabled(false); };
    EXPECT_FALSE(window.IsShortCut(ui::TextToShortCut("Ctrl+R")));
    EXPECT_EQ(restores, 1);
}

TEST(Actions, EitherSideOfABindingMayGoFirst) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    // The first action is owned by the window but never joins the action list, so deleting it
    // touches only its binding.
    auto* action = new ui::TAction(&window, "TempActn");
    auto* button = new ui::TButton(&window, "TempBtn");
    button->SetParent(&window);
    button->SetAction(action);
    // Binding registers the button as the action's only client. Deleting the action must then
    // clear the button's side, and a later Click finds no action.
    ASSERT_EQ(action->Clients().size(), 1u);
    delete action;
    EXPECT_EQ(button->Action(), nullptr);
    button->Click();  // nothing to execute, nothing to crash

    // The second action joins the form's action list. Deleting the button must remove it from the
    // action's clients, and deleting the action must take it out of the list again.
    action = new ui::TAction(&window, "TempActn2");
    action->SetActionList(&window.Get<ui::TActionList>("ActionList"));
    button->SetAction(action);
    delete button;
    EXPECT_TRUE(action->Clients().empty());
    delete action;
    EXPECT_EQ(window.Get<ui::TActionList>("ActionList").Actions().size(), 4u);
}

// Parsing ignores case ("ctrl+o"), and formatting writes the canonical spelling and modifier order
// (Shift before Ctrl). An empty key, an unknown key or an unknown modifier parses to scNone, which
// formats as "".
TEST(ShortCut, TextRoundTrip) {
    struct Case {
        const char* text;
        ui::TShortCut value;
        const char* shown;
    };
    const Case cases[] = {
        {"Ctrl+R", ui::scCtrl | 'R', "Ctrl+R"},
        {"ctrl+o", ui::scCtrl | 'O', "Ctrl+O"},
        {"Shift+Ctrl+F5", ui::scShift | ui::scCtrl | 0x74, "Shift+Ctrl+F5"},
        {"Alt+Del", ui::scAlt | 0x2E, "Alt+Del"},
        {"F12", 0x7B, "F12"},
        {"", ui::scNone, ""},
        {"Ctrl+", ui::scNone, ""},
        {"Ctrl+F13", ui::scNone, ""},
        {"Hyper+A", ui::scNone, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ui::TextToShortCut(c.text), c.value);
        EXPECT_EQ(ui::ShortCutToText(c.value), c.shown);
    }
}

}  // namespace
