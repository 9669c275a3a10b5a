#pragma once

// Everything the Qt face does differently under Qt 5 and Qt 6 lives here, so that one source
// builds against both: Qt 6 on the developers' machines, Qt 5 (5.12 and later) for the packages
// that must install on the older systems labs run. Under Qt 5 only what 5.12 already has is
// called, so that a package built against a later Qt 5 still runs on 5.12.

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <cstddef>
#include <optional>

#if QT_VERSION < QT_VERSION_CHECK(6, 4, 0)
// Qt 6.4's u"..."_s, under the same name, for the Qt versions before it.
namespace Qt {
inline namespace Literals {
inline namespace StringLiterals {
inline QString operator""_s(const char16_t *text, std::size_t size) {
    return QString(reinterpret_cast<const QChar *>(text), static_cast<int>(size));
}
} // namespace StringLiterals
} // namespace Literals
} // namespace Qt
#endif

namespace quorel::qt {

// The windows are laid out in pixels at 96 dpi, their text in points. Qt 6 on X11 reads points at
// 96 dpi unless the desktop says otherwise (Xft.dpi), and then scales the whole window; Qt 5
// falls back to the monitor's own resolution (100 dpi on Xvfb), so the text would outgrow its
// boxes. Under Qt 5 text is read at 96 dpi too, unless QT_FONT_DPI says otherwise; a larger
// window is then QT_SCALE_FACTOR's, as under both. Called before the application is made.
inline void prepareApplication() {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    if (!qEnvironmentVariableIsSet("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
#endif
}

inline QString qtTranslationsPath() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

// Qt's own texts in Chinese (the OK button, a field's context menu), whatever the system's locale:
// the catalogue of Qt's base, or where the system has none (Ubuntu 20.04's Qt 5.12) the older
// catalogue of the whole of Qt.
inline bool loadQtChinese(QTranslator &translator) {
    const QString folder = qtTranslationsPath();
    return translator.load(QStringLiteral("qtbase_zh_CN"), folder) ||
           translator.load(QStringLiteral("qt_zh_CN"), folder);
}

// That older catalogue names the standard OK button under QDialogButtonBox, where Qt 5.12 no
// longer looks for it; an OK button Qt left untranslated is named from there.
inline void nameOkButton(QAbstractButton &ok) {
    if (ok.text() == QLatin1String("OK"))
        ok.setText(QCoreApplication::translate("QDialogButtonBox", "OK"));
}

// Characters missing from the first family are drawn from the next that has them, in order.
inline void setFontFamilies(QFont &font, const QStringList &families) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    font.setFamilies(families);
#else
    // QFont::setFamilies came with 5.13. Before it, the same fallback is the first installed
    // family with the ones after it as its substitutions. (A family that is not installed would
    // do as well, but Qt 5 would then name the faces it draws with in lower case.)
    QStringList rest = families;
    while (rest.size() > 1 && !QFontDatabase().hasFamily(rest.first()))
        rest.removeFirst();
    if (rest.isEmpty())
        return;
    const QString first = rest.takeFirst();
    font.setFamily(first);
    QFont::removeSubstitutions(first);
    QFont::insertSubstitutions(first, rest);
#endif
}

// The screen a window was put on (QWidget::screen() came with 5.14).
inline QScreen *widgetScreen(const QWidget *widget) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return widget->screen();
#else
    const QWindow *handle = widget->window()->windowHandle();
    return handle ? handle->screen() : QGuiApplication::primaryScreen();
#endif
}

// Ascent plus descent of `font` on `device`, unrounded as Qt 6 gives them. Qt 5 rounds each up to
// whole pixels, which over a few lines of text adds up to a line's descent; measured on the font
// drawn 64 times larger, the rounding all but vanishes.
inline qreal lineHeight(const QFont &font, QPaintDevice *device) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QFontMetricsF(font, device).height();
#else
    constexpr int magnified = 64;
    QFont large(font);
    if (font.pointSizeF() > 0)
        large.setPointSizeF(font.pointSizeF() * magnified);
    else
        large.setPixelSize(font.pixelSize() * magnified);
    return QFontMetricsF(large, device).height() / magnified;
#endif
}

// The accessible role of a notification, where the Qt that runs the program is one it is written
// for (5.12 and later). Ubuntu 20.04's Qt 5.12.8 has the role, and its bridge gives it to a screen
// reader as a notification (seen through AT-SPI). The package's dependencies would let it install
// on Qt 5.10 or 5.11, which the program is not written for; there the announcer stays a plain
// widget.
inline std::optional<QAccessible::Role> notificationRole(const QVersionNumber &runningQt) {
    if (runningQt >= QVersionNumber(5, 12))
        return QAccessible::Notification;
    return std::nullopt;
}

inline bool fontFamilyInstalled(const QString &family) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QFontDatabase::hasFamily(family);
#else
    return QFontDatabase().hasFamily(family);
#endif
}

} // namespace quorel::qt
