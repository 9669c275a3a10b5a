#pragma once

#include <QWidget>

namespace quorel::qt {

// Tells a screen reader a result without moving the focus. It draws nothing and takes no input;
// accessibility tools see it as a notification, named with the text (where the Qt that runs the
// program knows the role: notificationRole). Each announcement shows it anew, and a screen reader
// speaks a notification as it shows (Orca does; a field's text changing away from the focus it
// does not speak, nor does Qt before 6.8 offer any other way).
class ResultAnnouncer final : public QWidget {
    Q_OBJECT

  public:
    explicit ResultAnnouncer(QWidget *parent);

    void announce(const QString &text);
};

} // namespace quorel::qt
