#include "qt/table_fonts.h"

#include "form/font_table.h"
#include "qt/qt_compat.h"
#include "qt/text_bridge.h"

#include <QStringList>

namespace quorel::qt {

namespace {

// Qt 5 counts weights from 0 to 99, Qt 6 as CSS does; the names mean the same in both.
QFont::Weight qtWeight(form::FontWeight weight) {
    switch (weight) {
    case form::FontWeight::Regular:
        return QFont::Normal;
    case form::FontWeight::Bold:
        return QFont::Bold;
    }
    return QFont::Normal;
}

} // namespace

QFont tableFont(form::FontCode code) {
    const form::FontSpec &spec = form::fontSpec(code);
    QStringList families;
    for (const std::u16string_view family : spec.families)
        families.append(qtText(family));
    QFont font;
    setFontFamilies(font, families);
    font.setStyleHint(QFont::Serif);
    // UMing carries hand-tuned bitmaps at the sizes of these tables; drawn from them it is crisp
    // the way SimSun is, while smoothed outlines come out pale and blurred.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPointSizeF(spec.points);
    font.setWeight(qtWeight(spec.weight));
    return font;
}

} // namespace quorel::qt
