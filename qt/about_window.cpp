#include "qt/about_window.h"

#include "form/about_window_table.h"
#include "qt/form_keys.h"
#include "qt/window_placement.h"

#include <QCloseEvent>

namespace quorel::qt {

AboutWindow::AboutWindow(FormEvents events) : m_events(std::move(events)) {
    buildWindow(this, this, form::aboutWindowTable, m_events.run);
    routeKeysThroughForm(this, form::aboutWindowTable, form::WindowId::About, m_events.keyPressed);
    placeWindow(this, form::aboutWindowTable);
}

void AboutWindow::closeEvent(QCloseEvent *event) {
    // The window stays as it is unless the program decides otherwise.
    event->ignore();
    m_events.closeRequested();
}

} // namespace quorel::qt
