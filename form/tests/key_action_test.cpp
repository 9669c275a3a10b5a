// What a key does, by the window and the control that has the focus: the one decision every face
// carries out.

#include "form/enumerator_names.h"
#include "form/key_action.h"
#include "form/tests/key_table.h"

#include <gtest/gtest.h>

using namespace quorel::form;
using namespace quorel::form::testing;

namespace {

// Rows fill this aggregate by position, so reordering the members would mean reordering the braces
// in each row of keyCases.
struct KeyActionCase {
    const char *name;
    WindowId window;
    ControlKind focused;
    KeyPress key;
    KeyAction expected;
};

// Kept in the namespace of KeyActionCase, where GoogleTest finds it by argument-dependent lookup.
void PrintTo(const KeyActionCase &c, std::ostream *out) {
    *out << c.name;
}

class Keys : public ::testing::TestWithParam<KeyActionCase> {};

TEST_P(Keys, DecideWhatHappens) {
    const KeyActionCase &c = GetParam();
    const KeyAction action = keyAction(c.window, c.focused, c.key);
    // Response and command are compared separately, so a failure tells which half differs. The
    // command counts even when no shortcut runs: it must then still hold its default.
    EXPECT_EQ(action.response, c.expected.response);
    EXPECT_EQ(action.command, c.expected.command);
}

using namespace enumerator_names;
constexpr WindowId main = WindowId::Main;
constexpr WindowId about = WindowId::About;
// Expected where the key is left to the control or the system, such as Ctrl+C in a field; ignore
// is expected for Enter there.
const KeyAction passOn{};
const KeyAction press{KeyResponse::PressFocusedButton};
const KeyAction ignore{KeyResponse::DoNothing};
const KeyAction close{KeyResponse::CloseWindow};
const KeyAction exitProgram{KeyResponse::RunShortcut, Command::ExitFromCalculator};
const KeyAction resetFields{KeyResponse::RunShortcut, Command::ResetFields};

// The focus can change the answer: Ctrl+X gives passOn in a text field but exitProgram on a button
// or label, while Ctrl+N gives resetFields in a field and on a button alike. Modifiers must match
// exactly, so Ctrl+Shift+X is passed on, and Enter with a modifier no longer presses the button.
const KeyActionCase keyCases[] = {
    {"Enter on a button presses it", main, Button, enter, press},
    {"Enter in a field does nothing", main, TextField, enter, ignore},
    {"Enter off every control does nothing", main, Label, enter, ignore},
    {"Ctrl+Enter on a button is not a press", main, Button, withModifiers(enter, Modifier::Ctrl),
     ignore},
    {"Shift+Enter on a button is not a press", main, Button, withModifiers(enter, Modifier::Shift),
     ignore},
    {"Alt+Enter on a button is not a press", main, Button, withModifiers(enter, Modifier::Alt),
     ignore},
    {"Enter on About's button presses it", about, Button, enter, press},
    {"Escape on the calculator does nothing", main, Button, escape, ignore},
    {"Escape in a field does nothing", main, TextField, escape, ignore},
    {"Escape on About closes it", about, Button, escape, close},
    {"Shift+Escape is the system's", about, Button, withModifiers(escape, Modifier::Shift), passOn},
    {"Ctrl+X in a field cuts", main, TextField, ctrl(u'X'), passOn},
    {"Ctrl+X on a button ends", main, Button, ctrl(u'X'), exitProgram},
    {"Ctrl+X off every control ends", main, Label, ctrl(u'X'), exitProgram},
    {"Ctrl+N in a field empties the fields", main, TextField, ctrl(u'N'), resetFields},
    {"Ctrl+N on a button empties the fields", main, Button, ctrl(u'N'), resetFields},
    {"Ctrl+C in a field copies", main, TextField, ctrl(u'C'), passOn},
    {"Ctrl+V in a field pastes", main, TextField, ctrl(u'V'), passOn},
    {"Ctrl+Z in a field undoes", main, TextField, ctrl(u'Z'), passOn},
    {"Ctrl+A in a field selects all", main, TextField, ctrl(u'A'), passOn},
    {"Ctrl+Q is no shortcut", main, Button, ctrl(u'Q'), passOn},
    {"Ctrl+Alt+X is no shortcut", main, Button, {u'X', Modifier::Ctrl | Modifier::Alt}, passOn},
    {"Ctrl+Shift+X is no shortcut", main, Button, {u'X', Modifier::Ctrl | Modifier::Shift}, passOn},
    {"X alone is typed", main, TextField, {.key = u'X'}, passOn},
};

// Without a name generator the tests are numbered by row. The row names hold blanks and plus
// signs, which GoogleTest does not accept in test names, so PrintTo shows them instead.
INSTANTIATE_TEST_SUITE_P(Form, Keys, ::testing::ValuesIn(keyCases));

// The About window has no menu: no letter with Ctrl runs anything there.
TEST(Keys, NoShortcutWithoutAMenu) {
    // The range takes in N and X, which do run shortcuts on the main window. The cast makes a
    // failure print the letter, not its character code.
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        EXPECT_EQ(keyAction(about, Button, ctrl(letter)), passOn) << static_cast<char>(letter);
}

} // namespace
