// The real Quorel.exe, driven from outside as a user would drive it.

#include "win32/tests/program_driver.h"

#include "core/messages.h"
#include "form/about_window_table.h"
#include "form/control_names.h"
#include "form/main_window_table.h"
#include "form/tests/key_table.h"
#include "form/tests/worked_example.h"
#include "win32/control_identity.h"
#include "win32/dpi.h"
#include "win32/menu_bar.h"
#include "win32/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorel::win32::testing {
namespace {

using form::Field;

// The lookup result is dereferenced unchecked, so `name` has to be in the main window's table; the
// tests pass the constants of form::main_names.
const form::ControlRow &mainRow(std::u16string_view name) {
    return *form::findRow(form::mainWindowTable, name);
}

// The same lookup for the About window, with the same precondition on `name`.
const form::ControlRow &aboutRow(std::u16string_view name) {
    return *form::findRow(form::aboutWindowTable, name);
}

class QuorelExe : public ::testing::Test {
  protected:
    void SetUp() override {
        // This has to come before any window is measured. A process that is not DPI aware gets
        // scaled coordinates from Windows, and the comparisons with toPixels at the system's DPI
        // would then fail on a scaled display.
        SetProcessDPIAware();
        // gtest builds a new fixture object for each test, so each one gets its own ProgramRun,
        // and the texts, focus and selection of one test do not reach the next.
        m_run = std::make_unique<ProgramRun>();
        // Keys go to the foreground window: a test may type only once the calculator is there.
        ASSERT_TRUE(bringToFront(main())) << "the calculator does not come to the front";
    }

    // The exit tests come here with the program already ended, so the check for a leftover box is
    // made only while it runs.
    void TearDown() override {
        // A test that opened a message box dismisses it: nothing is left waiting for the user.
        if (m_run->isRunning()) {
            EXPECT_EQ(m_run->messageBox(), nullptr);
        }
    }

    ProgramRun &run() { return *m_run; }
    HWND main() const { return m_run->mainWindow(); }
    HWND mainControl(std::u16string_view name) {
        return ProgramRun::control(main(), form::mainWindowTable, mainRow(name));
    }
    HWND aboutControl(HWND about, std::u16string_view name) {
        return ProgramRun::control(about, form::aboutWindowTable, aboutRow(name));
    }
    HWND field(Field which) { return run().field(which); }
    // Texts are read as UTF-8, so a failure prints them as they show.
    std::string text(Field which) { return utf8(windowText(field(which))); }
    void setText(Field which, std::wstring_view text) { setWindowText(field(which), text); }

    // The index is the Field's numeric value, so allTexts()[static_cast<std::size_t>(field)] is
    // that field's text. Tests take one such snapshot before an action and compare it with another
    // afterwards, to see that no other field changed.
    std::array<std::string, form::fieldCount> allTexts() {
        std::array<std::string, form::fieldCount> texts;
        for (int i = 0; i < form::fieldCount; ++i)
            texts[i] = text(static_cast<Field>(i));
        return texts;
    }

    // The texts are set directly rather than typed, so this sends no keys and leaves the keyboard
    // focus to the test. Only the fields listed in workedExampleTyped are written.
    void enterWorkedExample() {
        for (const auto &[field, text] : form::testing::workedExampleTyped)
            setText(field, wide(text));
    }
    // What the worked example's calculation writes into `field`, as text() reads it.
    static std::string workedResult(Field field) {
        return utf8(form::testing::workedExampleResult(field));
    }

    // Presses the button and waits for its result to appear in `result`.
    void calculate(std::u16string_view button, Field result) {
        // Emptying the field first is what makes the wait meaningful: text left by an earlier
        // calculation would satisfy it at once, before the program had handled the click.
        setText(result, L"");
        click(mainControl(button));
        // ASSERT_TRUE returns from this helper only, so after a timeout the calling test carries
        // on with an empty result. The message counts from one as the controls do:
        // Field::ConcentrateMass has the value 3 and is reported as Text4.
        ASSERT_TRUE(waitUntil([&] { return !text(result).empty(); }))
            << "no result in Text" << static_cast<int>(result) + 1;
    }

    // Waits for the message box, checks it is a plain 注意 box with `message`, and dismisses it.
    void expectMessageBox(std::u16string_view message) {
        HWND box = nullptr;
        // The condition stores the handle as it polls, so `box` is the window that ended the wait.
        // Without a box the helper returns here, since the checks below need a real window.
        ASSERT_TRUE(waitUntil([&] { return (box = run().messageBox()) != nullptr; }))
            << "no message box";
        EXPECT_EQ(utf8(windowText(box)), utf8(core::messageTitle()));
        // The control with ID 0xFFFF is the one that holds the message text in the system's
        // message box.
        EXPECT_EQ(utf8(windowText(GetDlgItem(box, 0xFFFF))), utf8(message));
        std::vector<HWND> buttons;
        // Hidden children are skipped, so the button count and the icon check cover only what the
        // user can see.
        for (HWND child : childrenInZOrder(box)) {
            if (!IsWindowVisible(child))
                continue;
            if (className(child) == L"Button")
                buttons.push_back(child);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            // The static control's kind is a number in the low bits of its style, not a flag, so
            // the bits are masked out before comparing. A static of the icon kind is accepted as
            // long as it has no icon set.
            if (className(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
                EXPECT_EQ(SendMessageW(child, STM_GETICON, 0, 0), 0) << "the box shows an icon";
            }
        }
        // This has to be an ASSERT: buttons.front() below is undefined on an empty vector.
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(utf8(windowText(buttons.front())), "确定");
        EXPECT_EQ(GetWindow(box, GW_OWNER), main()) << "the box is not over the calculator";
        // The helper returns only once the box is gone, so a caller can click the next button
        // straight away without its click meeting this box.
        click(buttons.front());
        ASSERT_TRUE(waitUntil([&] { return run().messageBox() == nullptr; }));
    }

    // Gives the About window with the calculator hidden. After a failure the result may be null,
    // so callers check it before using it. The failures are EXPECTs because an ASSERT cannot be
    // used in a function that returns a value.
    HWND openAbout() {
        HWND about = nullptr;
        // The condition stores what it finds in `about` even when it gives false because the
        // calculator is still visible. The loop below relies on that to tell a swap that has begun
        // from a key that never arrived.
        const auto swapped = [&] {
            return (about = run().topLevel(wide(form::aboutWindowTable.title))) != nullptr &&
                   !IsWindowVisible(main());
        };
        // Keys go to the foreground window; a click posted just before may still be moving the
        // activation, and a key sent meanwhile would be lost. Under Wine the X server's focus
        // can follow the foreground window later still, on a busy machine: the key is sent again
        // while the calculator stands alone.
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_TRUE(bringToFront(main())) << "the calculator does not come to the front";
            pressWithModifier(VK_MENU, 'A');
            if (waitUntil(swapped, 2000ms))
                return about;
            // The swap has begun: the key arrived, and pressing it again would not help.
            if (about != nullptr || !IsWindowVisible(main()))
                break;
        }
        // Reached after three unanswered keys or after a swap seen half done. In the second case
        // this wait gives the program time to finish it; if the swap finished meanwhile, it
        // succeeds at once.
        EXPECT_TRUE(waitUntil(swapped)) << "关于 does not swap the calculator for the About window";
        return about;
    }

    // Both conditions are tested in one poll, so a moment when both windows are visible, or
    // neither is, does not count as being back.
    void expectBackAtCalculator(HWND about) {
        EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(main()) && !IsWindowVisible(about); }))
            << "the calculator does not come back";
    }

    // Types Tab once and gives the control the focus moved to; the focus not moving is a
    // failure.
    HWND tabOnce(WORD modifier = 0) {
        // The focus is read before the key is sent. Read afterwards, it could already be the new
        // control, and the wait would then look for a second move that never comes.
        const HWND before = run().focus();
        if (modifier)
            pressWithModifier(modifier, VK_TAB);
        else
            pressKey(VK_TAB);
        EXPECT_TRUE(waitUntil([&] { return run().focus() != before; }))
            << "Tab leaves the focus on " << utf8(windowText(before));
        return run().focus();
    }

    std::unique_ptr<ProgramRun> m_run;
};

TEST_F(QuorelExe, EveryControlSitsAtItsPlaceWithItsCaption) {
    const int dpi = static_cast<int>(systemDpi());
    for (const form::WindowTable *table : {&form::mainWindowTable, &form::aboutWindowTable}) {
        // The order of the tables matters: openAbout hides the calculator, so the main window is
        // examined first, while it is still showing.
        const HWND window = table == &form::mainWindowTable ? main() : openAbout();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(utf8(windowText(window)), utf8(table->title));
        // A client rectangle starts at 0,0, so its right and bottom are the width and height. Its
        // place on the screen comes from converting the point 0,0 with ClientToScreen.
        RECT client;
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ((form::PixelRect{origin.x, origin.y, client.right, client.bottom}),
                  form::toPixels(table->clientArea, dpi));
        // The loop below only finds controls that the table lists. A child window that no row
        // describes shows up here, as a difference in the counts.
        EXPECT_EQ(childrenInZOrder(window).size(), table->controls.size());
        for (const form::ControlRow &row : table->controls) {
            SCOPED_TRACE(utf8(row.name));
            const HWND control = ProgramRun::control(window, *table, row);
            ASSERT_NE(control, nullptr) << "no control with ID " << controlId(*table, row);
            EXPECT_EQ(utf8(className(control)),
                      utf8(std::wstring_view(controlClassName(row.kind))));
            const RECT place = clientRectIn(control, window);
            EXPECT_EQ((form::PixelRect{place.left, place.top, place.right - place.left,
                                       place.bottom - place.top}),
                      form::toPixels(row.geometry, dpi));
            // A text field's window text is what the user typed, not a caption, so it is left out
            // of the comparison.
            if (row.kind != form::ControlKind::TextField) {
                EXPECT_EQ(utf8(windowText(control)), utf8(row.caption));
            }
        }
    }
}

// The whole window, frame included, lies in the work area of its monitor: at its design position
// where it fits there, else moved inside. One larger than the area keeps its top-left corner in
// it, so its title bar can be dragged. The client area keeps its size either way.
TEST_F(QuorelExe, EachWindowStaysOnScreen) {
    const int dpi = static_cast<int>(systemDpi());
    const auto describe = [](const RECT &rect) {
        return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
               std::to_string(rect.right - rect.left) + "x" +
               std::to_string(rect.bottom - rect.top);
    };
    // Shared edges count as inside: a window that exactly fills the work area is contained in it.
    const auto contains = [](const RECT &outer, const RECT &inner) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    for (const form::WindowTable *table : {&form::mainWindowTable, &form::aboutWindowTable}) {
        SCOPED_TRACE(utf8(table->name) + " at " + std::to_string(dpi) + " dpi");
        const HWND window = table == &form::mainWindowTable ? main() : openAbout();
        ASSERT_NE(window, nullptr);
        const form::PixelRect designed = form::toPixels(table->clientArea, dpi);
        RECT client;
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, designed.width);
        EXPECT_EQ(client.bottom, designed.height);

        RECT frame;
        GetWindowRect(window, &frame);
        MONITORINFO monitor{};
        // GetMonitorInfoW fails unless the structure's size is filled in beforehand.
        monitor.cbSize = sizeof monitor;
        ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
        const RECT &work = monitor.rcWork;
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        // The table gives the client area, but it is the frame that has to fit. The real frame is
        // therefore shifted by the distance between the designed and the actual client origin.
        // With a designed left of 100, an actual one of 60 and a frame starting at 52, the shift
        // is 40 and the frame would start at 92.
        RECT asDesigned = frame;
        OffsetRect(&asDesigned, designed.left - origin.x, designed.top - origin.y);
        const std::string seen = "frame " + describe(frame) + " in work area " + describe(work);
        // The expected behaviour is chosen from the monitor the test runs on, so one run checks
        // one of the three cases for each window. A small screen or a high DPI leads to the later
        // ones.
        if (contains(work, asDesigned)) {
            EXPECT_EQ(origin.x, designed.left) << seen;
            EXPECT_EQ(origin.y, designed.top) << seen;
        } else if (frame.right - frame.left <= work.right - work.left &&
                   frame.bottom - frame.top <= work.bottom - work.top) {
            EXPECT_TRUE(contains(work, frame)) << seen;
        } else {
            // PtInRect leaves out the right and bottom edges, so a corner lying exactly on one of
            // those does not pass.
            EXPECT_TRUE(PtInRect(&work, {frame.left, frame.top})) << seen;
        }
    }
}

TEST_F(QuorelExe, FieldsAndButtonsLieAboveEveryLabel) {
    // Once a label has been met, only labels may follow. The sequence field, button, label, label
    // passes; field, label, button fails at the button.
    bool labelSeen = false;
    for (HWND child : childrenInZOrder(main())) {
        const bool label = className(child) == controlClassName(form::ControlKind::Label);
        EXPECT_FALSE(labelSeen && !label) << "a label lies above a field or button";
        labelSeen = labelSeen || label;
    }
}

TEST_F(QuorelExe, TabFollowsTheTableAndShiftTabGoesBack) {
    const auto order = form::focusOrder(form::mainWindowTable);
    const auto controlOf = [this](const form::ControlRow *row) {
        return ProgramRun::control(main(), form::mainWindowTable, *row);
    };
    EXPECT_EQ(run().focus(), controlOf(order.front())) << "Text1 is not focused";
    // The index runs up to and including the size, and the remainder turns the last step into a
    // return to the start. With three stops the rows checked are 1, 2 and 0, so the wrap from the
    // last control to the first is tested too.
    for (std::size_t i = 1; i <= order.size(); ++i) {
        const form::ControlRow &next = *order[i % order.size()];
        EXPECT_EQ(tabOnce(), controlOf(&next)) << "Tab misses " << utf8(next.name);
    }
    // The loop has ended on the first control, so going back from there has to wrap round to the
    // last.
    EXPECT_EQ(tabOnce(VK_SHIFT), controlOf(order.back()));
}

TEST_F(QuorelExe, StartsWithEveryFieldEmpty) {
    for (const std::string &text : allTexts())
        EXPECT_EQ(text, "");
}

TEST_F(QuorelExe, WorkedExampleThroughAllFourButtons) {
    enterWorkedExample();
    // The results are compared only after all the buttons have been pressed, so a calculation that
    // spoils the result of an earlier one is noticed.
    for (const form::testing::WorkedCalculation &calculation :
         form::testing::workedExampleCalculations)
        calculate(calculation.button, calculation.result);
    for (const form::testing::WorkedCalculation &calculation :
         form::testing::workedExampleCalculations)
        EXPECT_EQ(text(calculation.result), utf8(calculation.text));

    // Wider than its field, the result shows from its first digit.
    const LRESULT firstCharacter =
        SendMessageW(field(Field::ConcentrateMass), EM_POSFROMCHAR, 0, 0);
    // The low word is the character's x position in pixels, and it is signed. Text scrolled off to
    // the left gives a negative value, which LOWORD alone would turn into a large positive one:
    // -20 would read as 65516. The upper bound leaves room for the field's small left margin.
    EXPECT_GE(static_cast<short>(LOWORD(firstCharacter)), 0);
    EXPECT_LE(static_cast<short>(LOWORD(firstCharacter)), 4);
}

// A result is told to a screen reader: the field it is written into raises the live-region event
// (Narrator and NVDA then read the field's name and its new text), and no other control does; the
// same press again, with the same result, is told again.
TEST_F(QuorelExe, AResultRaisesTheLiveRegionEventOfItsField) {
    constexpr DWORD liveRegionChanged = 0x8019; // EVENT_OBJECT_LIVEREGIONCHANGED, Windows 8
    // The hook takes a plain function pointer, so its lambda cannot capture anything and needs a
    // variable with static storage. That variable outlives the test, so it is emptied for the case
    // of the test being repeated in one process.
    static std::vector<HWND> raised;
    raised.clear();
    DWORD process = 0;
    GetWindowThreadProcessId(main(), &process);
    // Lowest and highest event are the same, so only this event is delivered, and only from the
    // calculator's process. An out-of-context hook calls back on the thread that installed it,
    // while that thread handles messages; without the loop in hearUntil nothing would arrive.
    const HWINEVENTHOOK hook = SetWinEventHook(
        liveRegionChanged, liveRegionChanged, nullptr,
        [](HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD) {
            if (object == OBJID_CLIENT)
                raised.push_back(window);
        },
        process, 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    enterWorkedExample();
    calculate(form::main_names::concentrateMassButton, Field::ConcentrateMass);
    // The events come to this thread as messages.
    const auto hearUntil = [](std::size_t count) {
        return waitUntil([count] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            return raised.size() >= count;
        });
    };
    const bool heard = hearUntil(1);
    const std::string once = text(Field::ConcentrateMass);
    // This uses click and not calculate, because calculate would empty the field first. The point
    // is that the event is raised even when the new result equals the text already shown.
    click(mainControl(form::main_names::concentrateMassButton));
    const bool heardAgain = heard && hearUntil(2);
    // The hook is removed before the assertions. A failing ASSERT leaves the test at once and
    // would otherwise leave the hook installed for the tests after it.
    UnhookWinEvent(hook);
    ASSERT_TRUE(heard) << "no live-region event after the calculation";
    ASSERT_TRUE(heardAgain) << "no live-region event after the same calculation again";
    EXPECT_EQ(text(Field::ConcentrateMass), once);
    const HWND result = field(Field::ConcentrateMass);
    // Comparing the whole list checks both the number of events and their source: an event from
    // another control heard during the waits would add an entry or put a different handle in it.
    EXPECT_EQ(raised, (std::vector{result, result}));
}

// Tab into a result selects all of it and shows its end; Tab on leaves it showing its start.
TEST_F(QuorelExe, AResultTabbedThroughIsLeftShowingItsFirstDigits) {
    using namespace form::main_names;
    enterWorkedExample();
    calculate(concentrateMassButton, Field::ConcentrateMass);
    const HWND result = field(Field::ConcentrateMass);
    const auto firstCharacterAt = [&] {
        return static_cast<short>(LOWORD(SendMessageW(result, EM_POSFROMCHAR, 0, 0)));
    };
    // Tab on until the result has the focus, wherever the click left it.
    const std::size_t stops = form::focusOrder(form::mainWindowTable).size();
    // The number of stops bounds the loop to one full round, so a result field that Tab cannot
    // reach ends in the assertion below rather than in an endless loop.
    for (std::size_t i = 0; i < stops && run().focus() != result; ++i)
        tabOnce();
    ASSERT_EQ(run().focus(), result);
    // A precondition for the rest of the test: if the text fitted its field, the first character
    // would never be scrolled out, and the checks after the next Tab would pass without showing
    // anything.
    EXPECT_LT(firstCharacterAt(), 0) << "the whole result fits: nothing to scroll back";
    tabOnce();
    EXPECT_GE(firstCharacterAt(), 0);
    EXPECT_LE(firstCharacterAt(), 4);
}

// One case of the message tests. The name becomes part of the gtest test name, so it has to be
// unique and made of letters and digits only.
struct MessageCase {
    const char *name;
    std::u16string_view button;
    std::array<const wchar_t *, 5> inputs; // Text1, Text2, Text3, Text5, Text8
    core::MessageId message;
};

class MessageBoxes : public QuorelExe, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageBoxes, ShowTheirTextOverTheCalculator) {
    const MessageCase &row = GetParam();
    // The order here pairs with MessageCase::inputs by position; changing one without the other
    // would put texts into the wrong fields.
    const std::array inputFields{Field::TargetMass, Field::TargetPercent, Field::ConcentratePercent,
                                 Field::ConcentrateDensity, Field::SolventDensity};
    for (std::size_t i = 0; i < inputFields.size(); ++i)
        setText(inputFields[i], row.inputs[i]);
    click(mainControl(row.button));
    expectMessageBox(core::messageText(row.message));
    EXPECT_TRUE(run().isRunning());
}

using namespace form::main_names;
using enum core::MessageId;
// Each row spoils one input and expects the message for it. A concentrate percentage of 0 counts
// as not entered, and a target of 50 percent from a concentrate of 10 is too high. The rows for
// the mass buttons leave both densities blank and still expect a message about another field.
INSTANTIATE_TEST_SUITE_P(EachMessage, MessageBoxes,
                         ::testing::Values(MessageCase{"TargetMass",
                                                       concentrateMassButton,
                                                       {L"", L"10", L"98", L"", L""},
                                                       MsgEnterTargetMass},
                                           MessageCase{"TargetPercent",
                                                       solventMassButton,
                                                       {L"100", L"", L"98", L"", L""},
                                                       MsgEnterTargetPercent},
                                           MessageCase{"ConcentratePercent",
                                                       concentrateMassButton,
                                                       {L"100", L"10", L"0", L"", L""},
                                                       MsgEnterConcentratePercent},
                                           MessageCase{"PercentTooHigh",
                                                       solventMassButton,
                                                       {L"100", L"50", L"10", L"", L""},
                                                       MsgPercentTooHigh},
                                           MessageCase{"ConcentrateDensity",
                                                       concentrateVolumeButton,
                                                       {L"100", L"10", L"98", L"", L"1"},
                                                       MsgEnterConcentrateDensity},
                                           MessageCase{"SolventDensity",
                                                       solventVolumeButton,
                                                       {L"100", L"10", L"98", L"1.84", L""},
                                                       MsgEnterSolventDensity}),
                         [](const ::testing::TestParamInfo<MessageCase> &info) {
                             return info.param.name;
                         });

// All inputs are blank here, so both buttons report the missing target mass. The difference lies
// in what happens to their earlier results: the concentrate mass is emptied after OK, the solvent
// mass stays.
TEST_F(QuorelExe, ConcentrateMassEmptiesItsResultOnlyAfterOk) {
    setText(Field::ConcentrateMass, L"123");
    setText(Field::SolventMass, L"456");
    click(mainControl(concentrateMassButton));
    ASSERT_TRUE(waitUntil([&] { return run().messageBox() != nullptr; }));
    // Read while the box is still open, to pin down the order: first the message, then the
    // emptying.
    EXPECT_EQ(text(Field::ConcentrateMass), "123") << "emptied before OK";
    expectMessageBox(core::messageText(MsgEnterTargetMass));
    EXPECT_TRUE(waitUntil([&] { return text(Field::ConcentrateMass).empty(); }));

    // The other calculations keep an earlier result.
    click(mainControl(solventMassButton));
    expectMessageBox(core::messageText(MsgEnterTargetMass));
    EXPECT_EQ(text(Field::SolventMass), "456");
}

// Another program clicking the calculator's buttons and choosing its menu items while a message
// is open: nothing runs, no second box opens, every field stays.
TEST_F(QuorelExe, NothingRunsWhileAMessageIsOpen) {
    setText(Field::ConcentrateMass, L"123");
    setText(Field::SolventMass, L"456");
    const auto before = allTexts();
    click(mainControl(concentrateMassButton));
    ASSERT_TRUE(waitUntil([&] { return run().messageBox() != nullptr; }));

    for (std::u16string_view button : {concentrateMassButton, concentrateVolumeButton,
                                       solventMassButton, solventVolumeButton, exitButton})
        click(mainControl(button));
    // A menu item's command ID is firstMenuId plus its row in the table, so row 2 is sent as
    // firstMenuId + 2. Rows without a command are passed over, but they still count towards the
    // numbering.
    for (std::size_t row = 0; row < form::mainMenuTable.size(); ++row) {
        if (form::mainMenuTable[row].command)
            PostMessageW(main(), WM_COMMAND, MAKEWPARAM(firstMenuId + row, 0), 0);
    }
    PostMessageW(main(), WM_CLOSE, 0, 0);
    // Every posted message has been handled once a sent one returns.
    SendMessageTimeoutW(main(), WM_NULL, 0, 0, SMTO_BLOCK, 5000, nullptr);

    EXPECT_EQ(run().messageBoxes().size(), 1u);
    EXPECT_EQ(allTexts(), before);
    EXPECT_TRUE(IsWindowVisible(main()));
    EXPECT_TRUE(run().isRunning());
    expectMessageBox(core::messageText(MsgEnterTargetMass));
    EXPECT_TRUE(run().messageBoxes().empty());
    // Dismissing the box lets the first click finish, and that empties its own result. The solvent
    // mass still being there shows that the later click on its button was not kept and run
    // afterwards.
    EXPECT_TRUE(waitUntil([&] { return text(Field::ConcentrateMass).empty(); }));
    EXPECT_EQ(text(Field::SolventMass), "456");
    EXPECT_TRUE(run().isRunning());
}

TEST_F(QuorelExe, OverflowIsReportedAndEveryFieldKept) {
    enterWorkedExample();
    // Overrides the mass set by the worked example. 1e999 is well formed but lies far beyond the
    // range of a double, which ends near 1.8e308.
    setText(Field::TargetMass, L"1e999");
    // An old result to watch. With a missing input this button empties its result after OK; after
    // an overflow the result has to stay.
    setText(Field::ConcentrateMass, L"7");
    const auto before = allTexts();
    click(mainControl(concentrateMassButton));
    expectMessageBox(core::overflowReport());
    EXPECT_EQ(allTexts(), before);
    EXPECT_TRUE(run().isRunning());
    EXPECT_TRUE(IsWindowVisible(main()));
}

TEST_F(QuorelExe, ReadsAFieldOfFortyThousandBlanksBeforeTheNumber) {
    const std::wstring longMass = std::wstring(40000, L' ') + L"100";
    setText(Field::TargetMass, longMass);
    setText(Field::TargetPercent, L"10");
    setText(Field::ConcentratePercent, L"98");
    const std::string shown = text(Field::TargetMass);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on a failure, some
    // 40000 blanks each. The message gives the lengths and the last ten characters instead.
    EXPECT_TRUE(shown == utf8(longMass))
        << "the field holds " << shown.size() << " characters, not " << longMass.size()
        << "; it ends \"" << shown.substr(shown.size() - std::min<std::size_t>(shown.size(), 10))
        << '"';
    // 100, 10 and 98 have to give the worked example's result, so the blanks must not change the
    // number that is read.
    calculate(concentrateMassButton, Field::ConcentrateMass);
    EXPECT_EQ(text(Field::ConcentrateMass), workedResult(Field::ConcentrateMass));
}

TEST_F(QuorelExe, CtrlNEmptiesEveryField) {
    enterWorkedExample();
    calculate(concentrateMassButton, Field::ConcentrateMass);
    pressWithModifier(VK_CONTROL, 'N');
    EXPECT_TRUE(waitUntil([&] {
        // The fields are read one after another from another process, so a single reading can
        // catch them partly emptied. The wait repeats until one reading finds them all empty.
        const auto texts = allTexts();
        return std::ranges::all_of(texts, &std::string::empty);
    }));
}

TEST_F(QuorelExe, CtrlXCutsInsideAField) {
    setText(Field::TargetMass, L"12345");
    // Keys go to whichever control has the focus, so the test first makes sure that it is the
    // field.
    ASSERT_EQ(run().focus(), field(Field::TargetMass));
    // The end position is exclusive: 1 to 3 selects the second and third characters, "23", and
    // cutting them from "12345" leaves "145".
    SendMessageW(field(Field::TargetMass), EM_SETSEL, 1, 3);
    pressWithModifier(VK_CONTROL, 'X');
    EXPECT_TRUE(waitUntil([&] { return text(Field::TargetMass) == "145"; }))
        << "Text1 holds \"" << text(Field::TargetMass) << '"';
    // On a button the same key ends the program, as the CtrlXOnAButton exit path shows. Still
    // running means the field took the key for itself.
    EXPECT_TRUE(run().isRunning());
    EXPECT_EQ(utf8(clipboardText()), "23");
}

// A long field through the keyboard and the clipboard, as a user edits it. The text is not one
// run of digits: Wine's EDIT control takes quadratic time over such a run.
std::wstring longText(std::size_t characters) {
    // Whole pieces are added until the text is long enough, then it is cut to the exact length:
    // ten characters give "100g100g10".
    std::wstring text;
    while (text.size() < characters)
        text += L"100g";
    text.resize(characters);
    return text;
}

// What a failure shows of a long text: its length and both ends.
std::string describe(const std::wstring &text) {
    // Limiting the length to the text's own keeps substr in range for short texts. The two ends
    // then overlap: "abc" is shown as "abc…abc", and an empty text as "…".
    const std::size_t end = std::min<std::size_t>(text.size(), 8);
    return std::to_string(text.size()) + " characters \"" + utf8(text.substr(0, end)) + "…" +
           utf8(text.substr(text.size() - end)) + '"';
}

TEST_F(QuorelExe, ShiftEndCopiesTheWholeOfALongField) {
    const std::wstring whole = longText(10000);
    setText(Field::TargetMass, whole);
    ASSERT_EQ(run().focus(), field(Field::TargetMass));
    setClipboardText(L"");
    // Taken after the clipboard is emptied, because that changes the number as well. Taken
    // earlier, the wait below would end before the field had copied anything.
    const DWORD before = GetClipboardSequenceNumber();
    // Home puts the caret at the start, so that Shift+End selects from the first character to the
    // last. The second argument marks an extended key, which Home is on the separate navigation
    // keys.
    pressKey(VK_HOME, true);
    pressWithModifier(VK_SHIFT, VK_END);
    pressWithModifier(VK_CONTROL, 'C');
    // Waiting on the sequence number leaves the clipboard free: a test that opened it to look
    // would make the field's copy fail whenever the two met.
    ASSERT_TRUE(waitUntil([&] { return GetClipboardSequenceNumber() != before; }))
        << "Ctrl+C copies nothing";
    const std::wstring copied = clipboardText();
    EXPECT_TRUE(copied == whole) << "copied " << describe(copied) << " of " << describe(whole);
}

TEST_F(QuorelExe, SelectAllAndDeleteEmptiesALongField) {
    setText(Field::TargetMass, longText(10000));
    ASSERT_EQ(run().focus(), field(Field::TargetMass));
    pressWithModifier(VK_CONTROL, 'A');
    pressKey(VK_DELETE, true);
    std::wstring left;
    // Each poll stores what it read in `left`, so a failure describes the last text seen without
    // reading the field again.
    EXPECT_TRUE(waitUntil([&] { return (left = windowText(field(Field::TargetMass))).empty(); }))
        << "left " << describe(left);
}

TEST_F(QuorelExe, AMegabytePasteArrivesWhole) {
    // 1 << 20 is 1048576 characters. The wait compares the whole text and not just its length, so
    // a paste that is cut short or altered does not pass.
    const std::wstring megabyte = longText(1 << 20);
    setClipboardText(megabyte);
    ASSERT_EQ(run().focus(), field(Field::TargetMass));
    pressWithModifier(VK_CONTROL, 'V');
    std::wstring pasted;
    // The program may be busy with the paste for longer than a read usually waits.
    EXPECT_TRUE(waitUntil(
        [&] { return (pasted = windowText(field(Field::TargetMass), 60000ms)) == megabyte; },
        60000ms))
        << "the field holds " << describe(pasted);
}

TEST_F(QuorelExe, AboutRoundTripsKeepTheFields) {
    enterWorkedExample();
    calculate(concentrateMassButton, Field::ConcentrateMass);
    const auto before = allTexts();
    // Two rounds, because returning from About once does not show that it can be opened again with
    // the right focus and the fields still intact.
    for (int round = 0; round < 2; ++round) {
        const HWND about = openAbout();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(run().focus(), aboutControl(about, form::about_names::returnButton));
        EXPECT_EQ(GetWindow(about, GW_OWNER), nullptr);
        EXPECT_EQ(GetMenu(about), nullptr);
        EXPECT_EQ(SendMessageW(about, WM_GETICON, ICON_SMALL, 0), 0);
        EXPECT_EQ(SendMessageW(about, WM_GETICON, ICON_BIG, 0), 0);
        click(aboutControl(about, form::about_names::returnButton));
        expectBackAtCalculator(about);
        EXPECT_EQ(allTexts(), before);
    }
}

TEST_F(QuorelExe, AboutCloseBoxReturnsToTheCalculator) {
    setText(Field::TargetMass, L"100");
    const HWND about = openAbout();
    ASSERT_NE(about, nullptr);
    // The command that the close box in the title bar sends. Here it leads back to the calculator,
    // while on the main window it ends the program.
    PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0);
    expectBackAtCalculator(about);
    EXPECT_TRUE(run().isRunning());
    EXPECT_EQ(text(Field::TargetMass), "100");
}

// Each key of the table every face is tested with, typed into the real program with the focus
// where the table puts it, does what the table says.
class KeyTable : public QuorelExe, public ::testing::WithParamInterface<form::testing::KeyCase> {};

TEST_P(KeyTable, KeyDoesWhatTheTableSays) {
    using namespace form::testing;
    const KeyCase &key = GetParam();
    enterWorkedExample();
    const auto before = allTexts();
    HWND about = nullptr;
    HWND target = nullptr;
    // Nothing is tabbed to in the About window: the key has to be meant for the control that has
    // the focus when the window opens. In the calculator Tab moves the focus to the control the
    // row names. The assertion after the branches checks both.
    if (key.window == form::WindowId::About) {
        about = openAbout();
        ASSERT_NE(about, nullptr);
        target = aboutControl(about, focusedName(key));
    } else {
        target = mainControl(focusedName(key));
        ASSERT_TRUE(run().tabTo(target))
            << "Tab stops at \"" << utf8(windowText(run().focus())) << '"';
    }
    ASSERT_EQ(run().focus(), target);

    WORD virtualKey = static_cast<WORD>(key.key.key); // a letter is its own virtual key
    if (key.key.key == form::enterKey)
        virtualKey = VK_RETURN;
    else if (key.key.key == form::escapeKey)
        virtualKey = VK_ESCAPE;
    // Collected in the order Ctrl, Shift, Alt. The calls below handle at most two of them, so a
    // table row may not ask for all three.
    std::vector<WORD> modifiers;
    for (const auto &[modifier, virtualModifier] :
         {std::pair{form::Modifier::Ctrl, VK_CONTROL}, std::pair{form::Modifier::Shift, VK_SHIFT},
          std::pair{form::Modifier::Alt, VK_MENU}}) {
        if (form::holds(key.key.modifiers, modifier))
            modifiers.push_back(static_cast<WORD>(virtualModifier));
    }
    if (modifiers.empty())
        pressKey(virtualKey, key.keypad); // the keypad's Enter is VK_RETURN, extended
    else if (modifiers.size() == 1)
        pressWithModifier(modifiers.front(), virtualKey);
    else
        pressWithModifiers({modifiers[0], modifiers[1]}, virtualKey);

    // Starts as the fields were before the key. Each case changes only what the key should change,
    // and the comparison at the end then covers the untouched fields too.
    auto expected = before;
    switch (key.outcome) {
    case KeyOutcome::Nothing:
        // Tab typed after the key moves the focus once the key has been handled.
        pressKey(VK_TAB);
        EXPECT_TRUE(waitUntil([&] { return run().focus() != target; }))
            << "the focus is still on " << utf8(windowText(target)) << " after Tab";
        EXPECT_EQ(run().messageBox(), nullptr);
        EXPECT_TRUE(run().isRunning());
        EXPECT_EQ(IsWindowVisible(GetAncestor(target, GA_ROOT)), TRUE);
        if (about) {
            EXPECT_EQ(IsWindowVisible(main()), FALSE);
        }
        break;
    case KeyOutcome::Calculates:
        // Field::ConcentrateMass has the value 3, so this is the element that the wait below reads
        // as expected[3], and the field is Text4.
        expected[static_cast<std::size_t>(Field::ConcentrateMass)] =
            workedResult(Field::ConcentrateMass);
        EXPECT_TRUE(waitUntil([&] { return text(Field::ConcentrateMass) == expected[3]; }))
            << "Text4 holds \"" << text(Field::ConcentrateMass) << '"';
        break;
    case KeyOutcome::EmptiesFields:
        expected.fill("");
        EXPECT_TRUE(waitUntil([&] { return allTexts() == expected; }));
        break;
    case KeyOutcome::EndsProgram:
        // Returns instead of breaking: the program has ended, so the checks after the switch,
        // which need it running and its fields readable, do not apply.
        EXPECT_EQ(run().exitStatus(), std::optional<DWORD>(0));
        return;
    case KeyOutcome::ReturnsToCalculator:
        expectBackAtCalculator(about);
        break;
    }
    EXPECT_TRUE(run().isRunning());
    EXPECT_EQ(allTexts(), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryFace, KeyTable, ::testing::ValuesIn(form::testing::keyTable),
                         [](const auto &info) { return std::string(info.param.name); });

// Every way out of the program ends it with status 0.
struct ExitPath {
    const char *name;
    // A plain function pointer, so the lambdas in the list cannot capture and get all they need as
    // arguments. An ASSERT that fails inside one leaves only the lambda; the check of the exit
    // status in the test still follows.
    void (*leave)(QuorelExe &test, ProgramRun &run);
};

// The using declarations make two protected members of the fixture public. The lambdas in the list
// of exit paths are not members of the class and could not call them otherwise.
class ExitPaths : public QuorelExe, public ::testing::WithParamInterface<ExitPath> {
  public:
    using QuorelExe::aboutControl;
    using QuorelExe::openAbout;
};

TEST_P(ExitPaths, EndWithStatusZero) {
    setText(Field::TargetMass, L"12"); // the program ends even while a value is being typed
    GetParam().leave(*this, run());
    EXPECT_EQ(run().exitStatus(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, ExitPaths,
    ::testing::Values(
        ExitPath{"ExitButton",
                 [](QuorelExe &, ProgramRun &run) {
                     click(ProgramRun::control(run.mainWindow(), form::mainWindowTable,
                                               mainRow(exitButton)));
                 }},
        ExitPath{"ExitMenuItem",
                 [](QuorelExe &, ProgramRun &run) {
                     pressWithModifier(VK_MENU, 'F');
                     // The menu has to be open before the X is sent. Sent too early, the key would
                     // go to the control with the focus, which would take it as ordinary typing.
                     ASSERT_TRUE(waitUntil([&] { return run.popupMenu() != nullptr; }))
                         << "Alt+F opens no menu";
                     pressKey('X');
                 }},
        ExitPath{"CtrlXOnAButton",
                 [](QuorelExe &, ProgramRun &run) {
                     const HWND button = ProgramRun::control(
                         run.mainWindow(), form::mainWindowTable, mainRow(exitButton));
                     // Goes backwards from the first field, where the focus is at the start. The
                     // focus has to leave the text fields, because in a field Ctrl+X cuts text
                     // instead of ending the program.
                     ASSERT_TRUE(run.tabTo(button, VK_SHIFT))
                         << "Shift+Tab stops at \"" << utf8(windowText(run.focus())) << '"';
                     pressWithModifier(VK_CONTROL, 'X');
                 }},
        ExitPath{"MainCloseBox",
                 [](QuorelExe &, ProgramRun &run) {
                     PostMessageW(run.mainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
                 }},
        ExitPath{"MainCloseBoxAfterAbout",
                 [](QuorelExe &test, ProgramRun &run) {
                     // The cast is valid because only the ExitPaths test calls these functions,
                     // and it passes itself.
                     auto &exitPaths = static_cast<ExitPaths &>(test);
                     const HWND about = exitPaths.openAbout();
                     click(exitPaths.aboutControl(about, form::about_names::returnButton));
                     // The close command is sent only once the calculator is visible again, so
                     // this path tests closing it after the round trip and not in the middle of
                     // the swap.
                     ASSERT_TRUE(waitUntil([&] {
                         return IsWindowVisible(run.mainWindow()) != FALSE;
                     })) << "返回 does not bring the calculator back";
                     PostMessageW(run.mainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
                 }},
        ExitPath{"AboutExitButton",
                 [](QuorelExe &test, ProgramRun &) {
                     auto &exitPaths = static_cast<ExitPaths &>(test);
                     const HWND about = exitPaths.openAbout();
                     // Ends the program from the About window while the calculator is hidden; the
                     // hidden window must not keep the process alive.
                     click(exitPaths.aboutControl(about, form::about_names::exitButton));
                 }}),
    [](const ::testing::TestParamInfo<ExitPath> &info) { return info.param.name; });

} // namespace
} // namespace quorel::win32::testing
