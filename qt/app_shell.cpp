#include "qt/app_shell.h"

#include "form/contract.h"
#include "qt/about_window.h"
#include "qt/main_window.h"
#include "qt/qt_compat.h"
#include "qt/text_bridge.h"
#include "qt/window_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>

#include "resources/quorel_icon.xpm"

namespace quorel::qt {

AppShell::AppShell(ExitFunction exit) : m_exit(std::move(exit)) {
    // The whole interface is Chinese, so Qt's own texts must be too.
    if (loadQtChinese(m_qtTranslation))
        QCoreApplication::installTranslator(&m_qtTranslation);

    // Every way out goes through endProgram; a hidden window must not end the program, and
    // closing the last visible one must not leave it running either.
    QApplication::setQuitOnLastWindowClosed(false);

    m_main = std::make_unique<MainWindow>(formEvents(form::WindowId::Main));
    m_main->setWindowIcon(QPixmap(quorel_icon_xpm));
}

AppShell::~AppShell() = default;

FormEvents AppShell::formEvents(form::WindowId window) {
    return {
        .run = [this](form::Command command) { m_form.run(command); },
        .closeRequested = [this, window] { m_form.closeRequested(window); },
        .keyPressed =
            [this, window](const form::ControlRow &control, form::KeyPress key, bool heldDown) {
                return m_form.keyPressed(window, &control, key, heldDown);
            },
    };
}

void AppShell::start() {
    m_form.start();
}

// The box is modal and exec() returns once the user dismissed it; the form hears of it then.
void AppShell::showMessage(form::WindowId owner, std::u16string_view text,
                           std::u16string_view title) {
    QWidget *over = window(owner);
    if (!m_box) {
        m_box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString(), QString(),
                                              QMessageBox::Ok, over);
        m_box->setTextFormat(Qt::PlainText);
        // Some desktop styles put a check mark on OK; no other button of the program has an icon.
        for (QAbstractButton *button : m_box->buttons())
            button->setIcon(QIcon());
        nameOkButton(*m_box->button(QMessageBox::Ok));
    } else if (m_box->parentWidget() != over) {
        m_box->setParent(over, m_box->windowFlags());
    }
    m_box->setWindowTitle(qtText(title));
    m_box->setText(qtText(text));
    m_box->exec();
    m_form.messageDismissed();
}

void AppShell::createWindow(form::WindowId id) {
    if (id == form::WindowId::About && !m_about) {
        m_about = std::make_unique<AboutWindow>(formEvents(form::WindowId::About));
    }
}

void AppShell::showWindow(form::WindowId id) {
    QWidget *shown = window(id);
    if (!shown)
        return;
    shown->show();
    keepOnScreen(shown);
    shown->activateWindow();
}

void AppShell::hideWindow(form::WindowId id) {
    if (QWidget *hidden = window(id))
        hidden->hide();
}

void AppShell::announceResult(form::Field, std::u16string_view spoken) {
    m_main->announceResult(qtText(spoken));
}

void AppShell::endProgram() {
    m_exit(0);
}

std::u16string AppShell::text(form::Field field) const {
    return coreText(m_main->field(field)->text());
}

void AppShell::setText(form::Field field, std::u16string_view text) {
    // A result wider than its field shows its leading digits, not its last.
    QLineEdit *edit = m_main->field(field);
    edit->setText(qtText(text));
    edit->setCursorPosition(0);
}

void AppShell::exitEventLoop(int status) {
    QCoreApplication::exit(status);
}

// Null, and the breach reported, for the About window before the form created it.
QWidget *AppShell::window(form::WindowId id) {
    if (id == form::WindowId::Main)
        return m_main.get();
    if (!m_about)
        form::contractBroken("the About window was asked for before it was created");
    return m_about.get();
}

} // namespace quorel::qt
