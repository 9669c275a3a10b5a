#include "qt/result_announcer.h"

#include "qt/qt_compat.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLibraryInfo>

namespace quorel::qt {

namespace {

// Qt gives a plain widget no way to name its own role; a factory makes the announcer's interface.
QAccessibleInterface *notificationInterface(const QString &, QObject *object) {
    static const std::optional<QAccessible::Role> role = notificationRole(QLibraryInfo::version());
    auto *announcer = qobject_cast<ResultAnnouncer *>(object);
    if (announcer && role)
        return new QAccessibleWidget(announcer, *role);
    return nullptr;
}

} // namespace

ResultAnnouncer::ResultAnnouncer(QWidget *parent) : QWidget(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(notificationInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("resultAnnouncer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void ResultAnnouncer::announce(const QString &text) {
    hide();
    setAccessibleName(text);
    show();
}

} // namespace quorel::qt
