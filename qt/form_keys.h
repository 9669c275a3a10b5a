#pragma once

#include "form/control_table.h"
#include "form/key_action.h"
#include "form/shell.h"

#include <Qt>

#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace quorel::qt {

// The key of `event` as the form's key decisions take it, with every modifier held; nothing for
// a key the form has no rule for.
std::optional<form::KeyPress> formKeyPress(const QKeyEvent &event);

// Hands a key pressed on `control` to the form (CalculatorForm::keyPressed), which carries it
// out; true when the key was the form's.
using KeyHandler =
    std::function<bool(const form::ControlRow &control, form::KeyPress key, bool heldDown)>;

// Every key the form has a rule for (Enter, Escape, a letter with its modifiers), pressed on a
// control of `window`'s table, goes to the form through `keyPressed`; the control sees it only
// when the form leaves it there. The menu's own QAction shortcuts then never fire from these
// controls; they stay on the actions so that the menus show them.
void routeKeysThroughForm(QWidget *surface, const form::WindowTable &table, form::WindowId window,
                          const KeyHandler &keyPressed);

} // namespace quorel::qt
