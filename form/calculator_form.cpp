/*
 * Turns commands, close requests and keys into calls on the shell and the fields. Keys and the
 * title bar end up in run() or closeRequested(), and a calculation reads its texts, calls the core
 * and writes either a result or a message. Two pieces of state steer this: which windows are
 * created and shown, and whether a message is open. While one is open, commands and close requests
 * are dropped until messageDismissed() is called, which also finishes what the calculation left
 * pending.
 */
#include "form/calculator_form.h"

#include "core/messages.h"
#include "core/number_text.h"
#include "form/calculations.h"
#include "form/result_announcement.h"

#include <string>
#include <utility>
#include <variant>

namespace quorel::form {

namespace {

// Merges several lambdas into one callable whose overloads std::visit picks from by the type of
// the value held.
template <typename... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

CalculatorForm::CalculatorForm(Shell &shell, FieldAccess &fields)
    : m_shell(shell), m_fields(fields) {}

void CalculatorForm::start() {
    resetFields();
    show(WindowId::Main);
}

void CalculatorForm::run(Command command) {
    // The box is modal: a click that reaches a window behind it anyway (another program posting
    // it) must not run a command, or a second box would open inside the first.
    if (m_messageOpen)
        return;
    switch (command) {
    case Command::ResetFields:
        resetFields();
        break;
    case Command::CalculateConcentrateMass:
    case Command::CalculateConcentrateVolume:
    case Command::CalculateSolventMass:
    case Command::CalculateSolventVolume:
        // The rule is dereferenced unchecked, so each command listed above must have a row in
        // form/calculations.cpp.
        calculate(*calculationRule(command));
        break;
    case Command::ExitFromCalculator:
    case Command::EndProgram:
        endProgram();
        break;
    case Command::OpenAbout:
        // Showing comes before hiding, here and on the way back, so that one of the two windows is
        // on screen throughout the switch.
        show(WindowId::About);
        hide(WindowId::Main);
        break;
    case Command::ReturnToCalculator:
        show(WindowId::Main);
        hide(WindowId::About);
        break;
    }
}

void CalculatorForm::closeRequested(WindowId window) {
    if (m_messageOpen)
        return;
    switch (window) {
    case WindowId::Main:
        endProgram();
        break;
    case WindowId::About:
        // Closing the About window through its title bar is taken as 返回, so closing a window
        // never loses the calculator's fields.
        run(Command::ReturnToCalculator);
        break;
    }
}

bool CalculatorForm::keyPressed(WindowId window, const ControlRow *focused, KeyPress key,
                                bool heldDown) {
    // With no focused control the key is judged as if on a label, a kind that never takes the
    // focus.
    const KeyAction action = keyAction(window, focused ? focused->kind : ControlKind::Label, key);
    if (action.response == KeyResponse::LeaveToControl)
        return false;
    // Repeats are claimed but run nothing, so holding a shortcut acts once. The test stands after
    // LeaveToControl so that repeats meant for a control still reach it, such as a key held down
    // in a text field.
    if (heldDown)
        return true;
    switch (action.response) {
    case KeyResponse::LeaveToControl:
    case KeyResponse::DoNothing:
        break;
    case KeyResponse::PressFocusedButton:
        if (focused && focused->command)
            run(*focused->command);
        break;
    case KeyResponse::RunShortcut:
        // Dereferenced unchecked: a RunShortcut answer must carry a command.
        run(*action.command);
        break;
    case KeyResponse::CloseWindow:
        closeRequested(window);
        break;
    }
    return true;
}

void CalculatorForm::messageDismissed() {
    if (!m_messageOpen)
        return;
    m_messageOpen = false;
    // The exchange clears the pending field as it reads it, so one message empties a field at most
    // once. With nothing pending, the fields stay as they are.
    if (const std::optional<Field> field = std::exchange(m_emptyOnDismiss, std::nullopt))
        m_fields.setText(*field, {});
}

void CalculatorForm::resetFields() {
    // The cast relies on Field counting from 0 without gaps up to fieldCount - 1. Inputs and
    // results are both emptied.
    for (int field = 0; field < fieldCount; ++field)
        m_fields.setText(static_cast<Field>(field), {});
}

void CalculatorForm::calculate(const CalculationRule &rule) {
    // The views handed to the core point into these strings.
    const std::u16string targetMass = m_fields.text(Field::TargetMass);
    const std::u16string targetPercent = m_fields.text(Field::TargetPercent);
    const std::u16string concentratePercent = m_fields.text(Field::ConcentratePercent);
    const std::u16string concentrateDensity = m_fields.text(Field::ConcentrateDensity);
    const std::u16string solventDensity = m_fields.text(Field::SolventDensity);
    const core::DilutionTexts texts{
        .targetMass = targetMass,
        .targetPercent = targetPercent,
        .concentratePercent = concentratePercent,
        .concentrateDensity = concentrateDensity,
        .solventDensity = solventDensity,
    };

    // Exactly one handler runs, chosen by the type the core returned. std::visit does not compile
    // if an alternative has no handler.
    std::visit(Overloaded{
                   [&](double value) {
                       const std::u16string text = core::formatNumber(value);
                       m_fields.setText(rule.result, text);
                       m_shell.announceResult(rule.result, resultAnnouncement(rule.result, text));
                   },
                   [&](core::MessageId message) {
                       // After a message from the concentrate mass calculation, Text4 keeps its
                       // old text until the box is dismissed and is then emptied; for the other
                       // three calculations nothing is pending.
                       showMessage(core::messageText(message), rule.emptyResultOnMessage
                                                                   ? std::optional(rule.result)
                                                                   : std::nullopt);
                   },
                   // Nothing is written: every field stays as it was.
                   [&](core::Overflow) { showMessage(core::overflowReport(), std::nullopt); },
               },
               rule.compute(texts));
}

void CalculatorForm::showMessage(std::u16string_view text, std::optional<Field> emptyOnDismiss) {
    // Both members are set before the shell is called, so that a shell which reports the dismissal
    // before showMessage returns finds them ready. Set afterwards, the flag would stay on and
    // block every later command.
    m_messageOpen = true;
    m_emptyOnDismiss = emptyOnDismiss;
    m_shell.showMessage(visibleWindow(), text, core::messageTitle());
}

void CalculatorForm::show(WindowId window) {
    WindowState &shown = state(window);
    // The first entry of m_windows starts out as created, so the shell is not asked to create that
    // window; the other is created the first time it is shown and reused after that.
    if (!shown.created) {
        m_shell.createWindow(window);
        shown.created = true;
    }
    m_shell.showWindow(window);
    shown.shown = true;
}

void CalculatorForm::hide(WindowId window) {
    // Keeps the shell from being asked to hide a window that was not created, as when
    // ReturnToCalculator runs before About was ever opened.
    if (!state(window).created)
        return;
    m_shell.hideWindow(window);
    state(window).shown = false;
}

// No window stays on screen while the program ends.
void CalculatorForm::endProgram() {
    // Windows are hidden before the shell is told to end. The index is cast to WindowId, so its
    // values must run from 0 to windowCount - 1.
    for (int window = 0; window < windowCount; ++window) {
        if (m_windows[static_cast<std::size_t>(window)].shown)
            hide(static_cast<WindowId>(window));
    }
    m_shell.endProgram();
}

// A message belongs to the window on screen; the calculator when neither is (at start-up).
WindowId CalculatorForm::visibleWindow() const {
    return state(WindowId::About).shown ? WindowId::About : WindowId::Main;
}

} // namespace quorel::form
