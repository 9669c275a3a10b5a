#pragma once

#include "form/control_table.h"
#include "qt/form_events.h"

#include <QMainWindow>

#include <array>

class QLineEdit;

namespace quorel::qt {
class ResultAnnouncer;
}

namespace quorel::qt {

// 主程序: the calculator's widgets, built from its tables. Clicks, menu commands and the close
// request go to the form; the shell reads and writes the nine text fields through field().
class MainWindow final : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(FormEvents events);

    QLineEdit *field(form::Field field) const;
    // Tells a screen reader a result just written, without moving the focus.
    void announceResult(const QString &spoken);

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void buildMenus();

    FormEvents m_events;
    std::array<QLineEdit *, form::fieldCount> m_fields{};
    ResultAnnouncer *m_announcer;
};

} // namespace quorel::qt
