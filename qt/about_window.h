#pragma once

#include "qt/form_events.h"

#include <QWidget>

namespace quorel::qt {

// Form1: what the program is for, with the way back to the calculator and the way out.
class AboutWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit AboutWindow(FormEvents events);

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    FormEvents m_events;
};

} // namespace quorel::qt
