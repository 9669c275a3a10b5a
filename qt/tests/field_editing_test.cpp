// Editing a long text in a field of the real main window: every way a user or an assistive tool
// selects, copies, cuts, deletes, replaces, undoes or drops text acts on the whole text, as the
// calculation reads it, never on a part of it.

#include "qt/qt_compat.h"
#include "qt/tests/gui_test_support.h"

#include "qt/main_window.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTestEventList>

using namespace Qt::StringLiterals;

namespace {

// "1234567890" repeated up to `length` characters, ending in a marker, so that a lost end shows.
QString longText(qsizetype length) {
    // The loop overshoots to a multiple of ten, then the text is cut to one short of the length to
    // make room for the marker. For 12 it grows to 20 characters, is cut to "12345678901", and
    // ends as "12345678901#". The length must be at least 1.
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += u"1234567890"_s;
    text.truncate(length - 1);
    return text + u'#';
}

// 9,999 digits and the marker, so a copy or deletion that stops early differs both in length and
// in its last character.
const QString tenThousand = longText(10'000);
// init() puts this on the clipboard before each row. A row that expects it back proves that its
// keys or menu items copied nothing, and the paste row uses it as the text to insert.
const QString clipboardBefore = u"剪贴板"_s;

// The order matters: menuItem() uses the value as an index into its table.
enum class MenuItem { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

// The line edit's own context menu. Qt names its items only from 6.5 on; before, they are known
// by their text, translated as the menu shows it.
QAction *menuItem(const QMenu *menu, MenuItem item) {
    struct Known {
        const char *name;
        const char *text;
    };
    // One entry for each MenuItem, in the same order. A new item needs its entry at the same
    // position, or the lookup clicks the wrong one.
    static const Known known[] = {
        {"edit-undo", "&Undo"},       {"edit-redo", "&Redo"},   {"edit-cut", "Cu&t"},
        {"edit-copy", "&Copy"},       {"edit-paste", "&Paste"}, {"edit-delete", "Delete"},
        {"select-all", "Select All"},
    };
    const Known &wanted = known[static_cast<int>(item)];
    const QString text = QCoreApplication::translate("QLineEdit", wanted.text);
    for (QAction *action : menu->actions()) {
        // The menu text may carry its shortcut after a tab, so only the part before the tab is
        // compared; the ampersand of the mnemonic stays on both sides.
        if (action->objectName() == QLatin1String(wanted.name) ||
            action->text().section(u'\t', 0, 0) == text)
            return action;
    }
    // Null lets the caller fail with the list of items the menu did show.
    return nullptr;
}

// A long text told by its length and its two ends, short enough for a failure message.
QString describe(const QString &text) {
    // For tenThousand this gives "1234567890123456…567890123456789#" (10000 characters), so a lost
    // end or marker is visible at once.
    if (text.size() <= 40)
        return u'"' + text + u'"';
    return u"\"%1…%2\" (%3 characters)"_s.arg(text.left(16), text.right(16)).arg(text.size());
}

// Both texts go into one arg call, so a percent sign in the actual text is not taken for the next
// place to fill.
QString mismatch(const QString &actual, const QString &expected) {
    return u"got %1, expected %2"_s.arg(describe(actual), describe(expected));
}

// QCOMPARE for texts too long to print whole.
#define COMPARE_TEXT(actual, expected)                                                             \
    do {                                                                                           \
        const QString actualText = (actual);                                                       \
        const QString expectedText = (expected);                                                   \
        QVERIFY2(actualText == expectedText, qPrintable(mismatch(actualText, expectedText)));      \
    } while (false)

enum class AccessibleEdit { Read, ReplaceAll, DeleteAll, SetValue, SelectAllAndType };

// Only records the key clicks, in the order given. Nothing reaches a widget until the test calls
// simulate() on the list, which is why the lists can be built as row data before the row's window
// is ready.
QTestEventList keyList(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
    QTestEventList list;
    for (const auto &[key, modifiers] : keys)
        list.addKeyClick(key, modifiers);
    return list;
}

} // namespace

// Needed for the types to be stored in test data columns. It has to stand outside the anonymous
// namespace, and it also covers the QList<MenuItem> column.
Q_DECLARE_METATYPE(MenuItem)
Q_DECLARE_METATYPE(AccessibleEdit)

class FieldEditingTest final : public quorel::test::ProgramTestCase {
    Q_OBJECT

  private slots:
    // Qt Test calls this before each data row, not once per test function, so no row sees the
    // clipboard of the one before it.
    void init();

    void keyboardSelection_data();
    void keyboardSelection();
    void contextMenu_data();
    void contextMenu();
    void undoAndRedo_data();
    void undoAndRedo();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void accessibleText_data();
    void accessibleText();
    void dropInsertsTheWholeText();

  private:
    // Text1 holding `text` as the program wrote it, with the keyboard focus; false if the window
    // could not be made active.
    bool focusFieldWith(const QString &text);
    // The tests send their events here but write and read the text through Field::TargetMass, so
    // both must mean the same field.
    QLineEdit *field() const { return m_program->field(1); }
    // What a calculation reads from Text1.
    QString fieldText() const;
};

void FieldEditingTest::init() {
    // Qt Test calls only this init, so the base class's has to be called from here.
    ProgramTestCase::init();
    QApplication::clipboard()->setText(clipboardBefore);
}

bool FieldEditingTest::focusFieldWith(const QString &text) {
    // Written through the shell, not typed. undoAndRedo() relies on this leaving no step to undo:
    // its last Ctrl+Z must stay at this text.
    m_program->shell().setText(quorel::form::Field::TargetMass, quorel::qt::coreText(text));
    QWidget *window = m_program->mainWindow();
    window->activateWindow();
    field()->setFocus();
    // The result is handed back for the caller to QVERIFY, since a failed check has to return from
    // the test function itself.
    return QTest::qWaitForWindowActive(window);
}

QString FieldEditingTest::fieldText() const {
    // Read through the shell and not from the line edit, so the comparison covers the path the
    // program uses.
    return quorel::qt::qtText(m_program->shell().text(quorel::form::Field::TargetMass));
}

void FieldEditingTest::keyboardSelection_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");

    // Shift+End and Shift+Home extend the selection from where the cursor stands, so each row
    // first moves to the opposite end with plain Home or End.
    const auto toEnd = std::pair{Qt::Key_End, Qt::KeyboardModifiers(Qt::ShiftModifier)};
    const auto toStart = std::pair{Qt::Key_Home, Qt::KeyboardModifiers(Qt::ShiftModifier)};
    const auto home = std::pair{Qt::Key_Home, Qt::KeyboardModifiers()};
    const auto end = std::pair{Qt::Key_End, Qt::KeyboardModifiers()};
    const auto copy = std::pair{Qt::Key_C, Qt::KeyboardModifiers(Qt::ControlModifier)};
    const auto cut = std::pair{Qt::Key_X, Qt::KeyboardModifiers(Qt::ControlModifier)};

    QTest::newRow("Home, Shift+End, Ctrl+C")
        << keyList({home, toEnd, copy}) << tenThousand << tenThousand;
    QTest::newRow("End, Shift+Home, Ctrl+C")
        << keyList({end, toStart, copy}) << tenThousand << tenThousand;
    // Deleting and typing over must leave the clipboard alone; only the copy and cut rows expect
    // the long text there.
    QTest::newRow("Home, Shift+End, Delete")
        << keyList({home, toEnd, {Qt::Key_Delete, {}}}) << QString() << clipboardBefore;
    QTest::newRow("End, Shift+Home, Backspace")
        << keyList({end, toStart, {Qt::Key_Backspace, {}}}) << QString() << clipboardBefore;
    QTest::newRow("Home, Shift+End, Ctrl+X")
        << keyList({home, toEnd, cut}) << QString() << tenThousand;
    QTest::newRow("Home, Shift+End, 7")
        << keyList({home, toEnd, {Qt::Key_7, {}}}) << u"7"_s << clipboardBefore;
}

// Selected with the keyboard, the whole text is copied, cut, deleted or typed over; on X11 the
// primary selection holds the whole text too, ready for a middle click elsewhere.
void FieldEditingTest::keyboardSelection() {
    QFETCH(QTestEventList, keys);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QVERIFY(focusFieldWith(tenThousand));
    QLineEdit *field = this->field();

    keys.simulate(field);
    // On X11 the primary selection must exist; without this check the next one would be skipped
    // there unnoticed.
    if (QGuiApplication::platformName() == u"xcb"_s)
        QVERIFY(QApplication::clipboard()->supportsSelection());
    // Checked in the delete, cut and typing rows too: the primary selection still holds the text
    // that was selected, although the field no longer does.
    if (QApplication::clipboard()->supportsSelection())
        COMPARE_TEXT(QApplication::clipboard()->text(QClipboard::Selection), tenThousand);
    COMPARE_TEXT(fieldText(), text);
    COMPARE_TEXT(QApplication::clipboard()->text(), clipboard);
}

void FieldEditingTest::contextMenu_data() {
    QTest::addColumn<QList<MenuItem>>("items");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");

    // Written out in full for GCC 10, which builds the Qt 5 face too (no `using enum`).
    using Items = QList<MenuItem>;
    QTest::newRow("Select All, Copy")
        << Items{MenuItem::SelectAll, MenuItem::Copy} << tenThousand << tenThousand;
    QTest::newRow("Select All, Cut")
        << Items{MenuItem::SelectAll, MenuItem::Cut} << QString() << tenThousand;
    QTest::newRow("Select All, Delete")
        << Items{MenuItem::SelectAll, MenuItem::Delete} << QString() << clipboardBefore;
    // The pasted text takes the place of the selection, so the field ends up with the clipboard's
    // text alone.
    QTest::newRow("Select All, Paste")
        << Items{MenuItem::SelectAll, MenuItem::Paste} << clipboardBefore << clipboardBefore;
    QTest::newRow("Select All, Delete, Undo")
        << Items{MenuItem::SelectAll, MenuItem::Delete, MenuItem::Undo} << tenThousand
        << clipboardBefore;
    QTest::newRow("Select All, Delete, Undo, Redo")
        << Items{MenuItem::SelectAll, MenuItem::Delete, MenuItem::Undo, MenuItem::Redo} << QString()
        << clipboardBefore;
}

// Each item chosen from the field's right-click menu, the menu opened afresh each time.
void FieldEditingTest::contextMenu() {
    QFETCH(QList<MenuItem>, items);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QVERIFY(focusFieldWith(tenThousand));
    QLineEdit *field = this->field();

    for (const MenuItem item : items) {
        const QPoint at = field->rect().center();
        // The event carries the position twice, within the field and on the screen; the menu is
        // placed by the second.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &event);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *action = menuItem(menu, item);
        // Gathered before the check, so that a failed lookup prints the texts the menu offered.
        QStringList shown;
        for (const QAction *each : menu->actions())
            shown << each->text();
        QVERIFY2(action, qPrintable(u"not among "_s + shown.join(u" | "_s)));
        // A click on a disabled item would do nothing, and the failure would only show later as a
        // wrong text.
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // Wait until the menu is gone; otherwise the next round could take the old menu for the
        // new one.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    COMPARE_TEXT(fieldText(), text);
    COMPARE_TEXT(QApplication::clipboard()->text(), clipboard);
}

void FieldEditingTest::undoAndRedo_data() {
    // Recorded keys from a starting text, then the text after the keys and after each undo step;
    // redo walks the same texts back.
    QTest::addColumn<QString>("start");
    // Empty means the row needs no clipboard text of its own and the one from init() stays.
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QStringList>("texts");

    const QString pasted = longText(20'000);
    {
        QTestEventList keys;
        keys.addKeyClick(Qt::Key_End);
        keys.addKeyClick('5');
        keys.addKeyClick(Qt::Key_Home);
        keys.addKeyClick('9');
        // The two typed characters are separate steps because the cursor moved between them: the
        // first undo removes the 9 in front, the second the 5 at the end.
        QTest::newRow("typing at both ends")
            << tenThousand << QString() << keys
            << QStringList{u'9' + tenThousand + u'5', tenThousand + u'5', tenThousand};
    }
    {
        // No Home first: the expected texts rely on the cursor being at the start after the
        // program wrote the field. After the 0 the cursor is at 1, and 3,000 steps right bring it
        // to 3,001, so the 1 lands behind 3,000 characters of the original text.
        QTestEventList keys;
        keys.addKeyClick('0');
        for (int i = 0; i < 3000; ++i)
            keys.addKeyClick(Qt::Key_Right);
        keys.addKeyClick('1');
        QTest::newRow("typing, walking far, typing")
            << tenThousand << QString() << keys
            << QStringList{u'0' + tenThousand.left(3000) + u'1' + tenThousand.mid(3000),
                           u'0' + tenThousand, tenThousand};
    }
    {
        // Only two texts are expected: deleting the selection and typing the 7 count as one step,
        // and a single undo brings back all 10,000 characters.
        QTestEventList keys;
        keys.addKeyClick(Qt::Key_Home);
        keys.addKeyClick(Qt::Key_End, Qt::ShiftModifier);
        keys.addKeyClick(Qt::Key_Delete);
        keys.addKeyClick('7');
        QTest::newRow("Shift+End, Delete, typing")
            << tenThousand << QString() << keys << QStringList{u"7"_s, tenThousand};
    }
    {
        QTestEventList keys;
        keys.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        keys.addKeyClick('8');
        QTest::newRow("Ctrl+A, typing")
            << tenThousand << QString() << keys << QStringList{u"8"_s, tenThousand};
    }
    {
        // The paste and the typed 3 are separate steps, so the lengths go from 20,003 to 20,002
        // and back to 2.
        QTestEventList keys;
        keys.addKeyClick(Qt::Key_End);
        keys.addKeyClick(Qt::Key_V, Qt::ControlModifier);
        keys.addKeyClick('3');
        QTest::newRow("pasting a long text, typing")
            << u"12"_s << pasted << keys
            << QStringList{u"12"_s + pasted + u'3', u"12"_s + pasted, u"12"_s};
    }
    {
        // The two Backspaces are undone together and the Delete on its own, so the lengths go from
        // 9,997 to 9,998 and back to 10,000.
        QTestEventList keys;
        keys.addKeyClick(Qt::Key_End);
        keys.addKeyClick(Qt::Key_Backspace);
        keys.addKeyClick(Qt::Key_Backspace);
        keys.addKeyClick(Qt::Key_Home);
        keys.addKeyClick(Qt::Key_Delete);
        QTest::newRow("Backspace at the end, Delete at the start")
            << tenThousand << QString() << keys
            << QStringList{tenThousand.mid(1).chopped(2), tenThousand.chopped(2), tenThousand};
    }
}

// Undo (Ctrl+Z) and redo (Ctrl+Shift+Z) as the user presses them, in the manner of Qt's own
// line edit tests.
void FieldEditingTest::undoAndRedo() {
    QFETCH(QString, start);
    QFETCH(QString, clipboard);
    QFETCH(QTestEventList, keys);
    QFETCH(QStringList, texts);
    // Set before the keys are played, because a Ctrl+V among them pastes it.
    if (!clipboard.isEmpty())
        QApplication::clipboard()->setText(clipboard);
    QVERIFY(focusFieldWith(start));
    QLineEdit *field = this->field();

    keys.simulate(field);
    // The first round checks the text right after the keys, with no undo; each later one presses
    // Ctrl+Z once. Three texts therefore mean two undo steps.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(fieldText() == texts[i],
                 qPrintable(u"after %1 undo steps: "_s.arg(i) + mismatch(fieldText(), texts[i])));
    }
    // One undo more than there are steps must change nothing, which shows that the starting text
    // is really the bottom of the history.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(fieldText() == texts.last(),
             qPrintable(u"nothing left to undo: "_s + mismatch(fieldText(), texts.last())));
    // The last text is already in the field, so redo starts at the one before it: with three
    // texts, at index 1 and then 0.
    for (qsizetype i = texts.size() - 2; i >= 0; --i) {
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(fieldText() == texts[i], qPrintable(u"redone back to step %1: "_s.arg(i) +
                                                     mismatch(fieldText(), texts[i])));
    }
}

void FieldEditingTest::inputMethodCommit_data() {
    QTest::addColumn<QTestEventList>("keys");

    QTest::newRow("Ctrl+A") << keyList({{Qt::Key_A, Qt::ControlModifier}});
    QTest::newRow("Home, Shift+End")
        << keyList({{Qt::Key_Home, {}}, {Qt::Key_End, Qt::ShiftModifier}});
    QTest::newRow("End, Shift+Home")
        << keyList({{Qt::Key_End, {}}, {Qt::Key_Home, Qt::ShiftModifier}});
}

// Text composed in an input method and committed replaces the whole selected text; the input
// method is told the whole selection.
void FieldEditingTest::inputMethodCommit() {
    QFETCH(QTestEventList, keys);
    QVERIFY(focusFieldWith(tenThousand));
    QLineEdit *field = this->field();

    keys.simulate(field);
    // Checked before composing starts, since the preedit takes the place of the selection.
    COMPARE_TEXT(field->inputMethodQuery(Qt::ImCurrentSelection).toString(), tenThousand);
    // While composing, "bai" is only shown in the field and is not yet part of its text. The
    // commit event has an empty preedit, which ends the composition, so only the committed
    // character may remain.
    QInputMethodEvent preedit(u"bai"_s, {});
    QApplication::sendEvent(field, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(u"百"_s);
    QApplication::sendEvent(field, &commit);
    COMPARE_TEXT(fieldText(), u"百"_s);
}

void FieldEditingTest::accessibleText_data() {
    QTest::addColumn<AccessibleEdit>("edit");
    QTest::addColumn<QString>("text");

    // 40,002 digits and the marker. accessibleText() starts from the same text, so the "read" row
    // expects it back unchanged.
    const QString fortyThousand = longText(40'003);
    QTest::newRow("read") << AccessibleEdit::Read << fortyThousand;
    QTest::newRow("replace all") << AccessibleEdit::ReplaceAll << u"42"_s;
    QTest::newRow("delete all") << AccessibleEdit::DeleteAll << QString();
    QTest::newRow("set the value") << AccessibleEdit::SetValue << u"42"_s;
    QTest::newRow("select all, type") << AccessibleEdit::SelectAllAndType << u"7"_s;
}

// A screen reader reads all 40,003 characters, and what it changes is the whole text.
void FieldEditingTest::accessibleText() {
    QFETCH(AccessibleEdit, edit);
    QFETCH(QString, text);
    const QString fortyThousand = longText(40'003);
    QVERIFY(focusFieldWith(fortyThousand));
    QLineEdit *field = this->field();

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
    QVERIFY(accessible);
    QAccessibleTextInterface *reading = accessible->textInterface();
    QAccessibleEditableTextInterface *editing = accessible->editableTextInterface();
    QVERIFY(reading);
    QVERIFY(editing);
    QCOMPARE(reading->characterCount(), 40'003);
    COMPARE_TEXT(accessible->text(QAccessible::Value), fortyThousand);

    switch (edit) {
    case AccessibleEdit::Read:
        // The whole range is read through the text interface, in addition to the value compared
        // above. Nothing is edited here, so the checks after the switch expect the original text.
        COMPARE_TEXT(reading->text(0, reading->characterCount()), fortyThousand);
        break;
    case AccessibleEdit::ReplaceAll:
        editing->replaceText(0, reading->characterCount(), u"42"_s);
        break;
    case AccessibleEdit::DeleteAll:
        editing->deleteText(0, reading->characterCount());
        break;
    case AccessibleEdit::SetValue:
        accessible->setText(QAccessible::Value, u"42"_s);
        break;
    case AccessibleEdit::SelectAllAndType:
        // The first argument picks the selection, of which a line edit has one; the other two are
        // its start and end.
        reading->setSelection(0, 0, reading->characterCount());
        QTest::keyClick(field, Qt::Key_7);
        break;
    }
    COMPARE_TEXT(fieldText(), text);
    // The same interface is asked again after the edit, so its count must follow the field: 2
    // after replacing with "42", 0 after deleting all.
    QCOMPARE(reading->characterCount(), text.size());
}

// A long text dragged in from another program lands whole where it is dropped, as one step to
// undo and redo.
void FieldEditingTest::dropInsertsTheWholeText() {
    const QString dropped = longText(20'000);
    QVERIFY(focusFieldWith(tenThousand));
    QLineEdit *field = this->field();
    const QPoint at(field->contentsRect().left() + 1, field->height() / 2);
    // The field is asked where a drop at this point would land, so the expected text does not
    // depend on the font or the margins.
    const qsizetype position = field->cursorPositionAt(at);
    const QString expected = tenThousand.left(position) + dropped + tenThousand.mid(position);

    // The drag events keep only a pointer to the data, so it must outlive both of them.
    QMimeData data;
    data.setText(dropped);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    QVERIFY(drop.isAccepted());
    COMPARE_TEXT(fieldText(), expected);

    // A single undo must take out all 20,000 dropped characters, and a single redo must put them
    // back at the same position.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    COMPARE_TEXT(fieldText(), tenThousand);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    COMPARE_TEXT(fieldText(), expected);
}

// The class with Q_OBJECT is defined in this .cpp, so its generated code has to be included below
// or the test does not link.
QTEST_MAIN(FieldEditingTest)
#include "field_editing_test.moc"
