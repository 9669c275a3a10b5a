#include "qt/form_keys.h"

#include "qt/text_bridge.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace quorel::qt {

namespace {

class KeysThroughForm final : public QObject {
  public:
    KeysThroughForm(QWidget *control, const form::ControlRow &row, form::WindowId window,
                    KeyHandler keyPressed)
        : QObject(control), m_row(row), m_window(window), m_keyPressed(std::move(keyPressed)) {
        control->installEventFilter(this);
    }

    // Qt first offers the key as a ShortcutOverride: accepting it keeps the menu's shortcuts
    // out and delivers the key press to the control, where the form acts on it. A text field
    // keeps every Ctrl+letter the form leaves to it.
    bool eventFilter(QObject *, QEvent *event) override {
        const bool override = event->type() == QEvent::ShortcutOverride;
        if (!override && event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const std::optional<form::KeyPress> press = formKeyPress(*key);
        if (!press)
            return false;
        if (override) {
            const form::KeyAction action = form::keyAction(m_window, m_row.kind, *press);
            const bool claimed = action.response != form::KeyResponse::LeaveToControl ||
                                 (m_row.kind == form::ControlKind::TextField &&
                                  form::holds(press->modifiers, form::Modifier::Ctrl));
            if (claimed)
                event->accept();
            return claimed;
        }
        return m_keyPressed(m_row, *press, key->isAutoRepeat());
    }

  private:
    const form::ControlRow &m_row;
    form::WindowId m_window;
    KeyHandler m_keyPressed;
};

} // namespace

std::optional<form::KeyPress> formKeyPress(const QKeyEvent &event) {
    char16_t key = 0;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        key = form::enterKey;
    else if (event.key() == Qt::Key_Escape)
        key = form::escapeKey;
    else if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        key = static_cast<char16_t>(u'A' + (event.key() - Qt::Key_A));
    else
        return std::nullopt;
    using form::Modifier;
    const Qt::KeyboardModifiers held = event.modifiers();
    const auto flag = [&](Qt::KeyboardModifier qtFlag, Modifier modifier) {
        return held.testFlag(qtFlag) ? modifier : Modifier::None;
    };
    return form::KeyPress{key, flag(Qt::ControlModifier, Modifier::Ctrl) |
                                   flag(Qt::ShiftModifier, Modifier::Shift) |
                                   flag(Qt::AltModifier, Modifier::Alt)};
}

void routeKeysThroughForm(QWidget *surface, const form::WindowTable &table, form::WindowId window,
                          const KeyHandler &keyPressed) {
    for (const form::ControlRow &row : table.controls) {
        if (!form::takesFocus(row))
            continue;
        if (auto *control = surface->findChild<QWidget *>(qtText(row.name)))
            new KeysThroughForm(control, row, window, keyPressed);
    }
}

} // namespace quorel::qt
