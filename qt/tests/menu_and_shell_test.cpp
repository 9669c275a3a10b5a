// The menu bar, the hand-offs between the two windows and every way of ending the program.

#include "qt/qt_compat.h"
#include "qt/tests/gui_test_support.h"

#include "form/contract.h"
#include "form/tests/key_table.h"
#include "qt/about_window.h"
#include "qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using quorel::test::ModalBoxCloser;
namespace names = quorel::test::names;

namespace {

// Index 0 is Text1 in both lists, so calculated.at(3) is Text4.
const QStringList example = quorel::test::workedExampleFields(false);
const QStringList calculated = quorel::test::workedExampleFields(true);

// Shared with recordBreach, which has no object to store into; a test that installs that handler
// clears the list first.
QStringList breaches;

void recordBreach(const char *what) {
    breaches << QString::fromUtf8(what);
}

// Hidden windows count too, so this tells whether a window exists, not whether it shows.
int topLevelCount(const QString &objectName) {
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += widget->objectName() == objectName ? 1 : 0;
    return count;
}

// Where focusPlace puts the keyboard focus before a key is pressed.
enum class Place { MainField, MainButton, AboutButton };
// The ways out that exitPaths walks through. MainCloseBoxAfterAbout differs from MainCloseBox in
// that a hidden About window exists when the main window closes.
enum class ExitPath {
    ExitButton,
    ExitMenuItem,
    CtrlXOnAButton,
    MainCloseBox,
    MainCloseBoxAfterAbout,
    AboutExitButton,
};

} // namespace

// These let the types travel through addColumn and QFETCH. The macro has to stand outside any
// namespace, hence its place after the closing brace.
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(ExitPath)
Q_DECLARE_METATYPE(quorel::form::testing::KeyCase)

class MenuAndShellTest final : public quorel::test::ProgramTestCase {
    Q_OBJECT

  private slots:
    // Qt Test finds init by name, so this one takes the place of the inherited init and must call
    // it itself. The inherited cleanup still runs after each test function.
    void init();

    void menuTree();
    void newClearsAFullCalculation_data();
    void newClearsAFullCalculation();
    void firstOptionChangesNothing();
    void ctrlXInAFieldCuts();
    void fieldContextMenuIsChinese();
    void keysDoWhatTheKeyTableSays_data();
    void keysDoWhatTheKeyTableSays();
    void aboutAndBackKeepsTheFields();
    void aboutCloseBoxGoesBack();
    void exitPaths_data();
    void exitPaths();
    void realEndStopsTheEventLoop_data();
    void realEndStopsTheEventLoop();
    void aWindowAskedForBeforeItIsCreatedIsReported();

  private:
    QMainWindow *main() const;
    QAction *action(const QString &name) const;
    QPushButton *button(QWidget *window, const QString &name) const;
    void calculateEverything();
    void clickMenuBar(const QString &name);
    void openAbout();
    QWidget *focusPlace(Place place);
};

// The menus and shortcuts need the main window to have the keyboard, not only to be shown.
void MenuAndShellTest::init() {
    // Creates m_program, which the next line needs.
    ProgramTestCase::init();
    QVERIFY(QTest::qWaitForWindowActive(m_program->mainWindow()));
}

QMainWindow *MenuAndShellTest::main() const {
    return qobject_cast<QMainWindow *>(m_program->mainWindow());
}

// Searches the main window's whole object tree by object name, so menu items are found as well as
// the entries on the bar; an unknown name gives null.
QAction *MenuAndShellTest::action(const QString &name) const {
    return main()->findChild<QAction *>(name);
}

QPushButton *MenuAndShellTest::button(QWidget *window, const QString &name) const {
    return window->findChild<QPushButton *>(name);
}

// Fills in the worked example and presses the four calculation buttons in their listed order. The
// comparison at the end gives the callers a known starting state: a later check against
// `calculated` then shows that nothing changed since.
void MenuAndShellTest::calculateEverything() {
    m_program->setFieldTexts(example);
    for (const QString &name : names::calculationButtons)
        QTest::mouseClick(button(main(), name), Qt::LeftButton);
    QCOMPARE(m_program->fieldTexts(), calculated);
}

// Clicks where the menu bar has laid the entry out, as a user would. 关于 has no menu and acts at
// once, while the other entries open a popup that the caller has to wait for.
void MenuAndShellTest::clickMenuBar(const QString &name) {
    QMenuBar *bar = main()->menuBar();
    // The rectangle is in the menu bar's own coordinates, which is what mouseClick expects, and it
    // is invalid for an action that is not on the bar.
    const QRect place = bar->actionGeometry(action(name));
    QVERIFY(place.isValid());
    QTest::mouseClick(bar, Qt::LeftButton, {}, place.center());
}

void MenuAndShellTest::openAbout() {
    clickMenuBar(names::aboutCommand);
    // Checked before the wait, because the shell has no About window until the first time it is
    // opened.
    QVERIFY(m_program->aboutWindow());
    QVERIFY(QTest::qWaitForWindowExposed(m_program->aboutWindow()));
}

void MenuAndShellTest::menuTree() {
    struct Item {
        QString name;
        QString caption;
        QKeySequence shortcut;
        bool enabled;
    };
    // An item with an empty caption stands for a separator, and an entry with an empty item list
    // stands for a command that sits on the bar without a menu. Changing a caption, a shortcut,
    // the order or an enabled state in the program means changing this table too.
    const QList<QPair<QString, QList<Item>>> expected{
        {u"文件(&F)"_s,
         {{u"新建"_s, u"新建(&N)"_s, QKeySequence(u"Ctrl+N"_s), true},
          {u"断开"_s, {}, {}, true},
          {u"退出"_s, u"退出(&X)"_s, QKeySequence(u"Ctrl+X"_s), true}}},
        {u"选项(&O)"_s,
         {{u"浓溶液配稀溶液"_s, u"浓溶液配稀溶液(&1)"_s, {}, true},
          {u"稀溶液浓缩"_s, u"稀溶液浓缩(&2)"_s, {}, false},
          {u"浓稀溶液混合"_s, u"浓稀溶液混合(&3)"_s, {}, false}}},
        {u"关于(&A)"_s, {}},
    };

    const QList<QAction *> bar = main()->menuBar()->actions();
    // The sizes are compared first so that the index stays within both lists; the same goes for
    // the items of each menu below.
    QCOMPARE(bar.size(), expected.size());
    for (qsizetype i = 0; i < bar.size(); ++i) {
        QCOMPARE(bar[i]->text(), expected[i].first);
        QVERIFY(bar[i]->isEnabled());
        const QList<Item> &items = expected[i].second;
        if (items.isEmpty()) {
            QCOMPARE(bar[i]->objectName(), names::aboutCommand);
            QVERIFY(!bar[i]->menu());
            continue;
        }
        QVERIFY(bar[i]->menu());
        const QList<QAction *> actions = bar[i]->menu()->actions();
        QCOMPARE(actions.size(), items.size());
        for (qsizetype j = 0; j < items.size(); ++j) {
            QCOMPARE(actions[j]->objectName(), items[j].name);
            // A separator's text is not compared, but its object name, its empty shortcut and its
            // enabled state are.
            QCOMPARE(actions[j]->isSeparator(), items[j].caption.isEmpty());
            if (!actions[j]->isSeparator())
                QCOMPARE(actions[j]->text(), items[j].caption);
            QCOMPARE(actions[j]->shortcut(), items[j].shortcut);
            QCOMPARE(actions[j]->isEnabled(), items[j].enabled);
            QVERIFY(!actions[j]->isCheckable());
        }
    }
}

void MenuAndShellTest::newClearsAFullCalculation_data() {
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("Ctrl+N in a field") << true;
    QTest::newRow("menu item") << false;
}

void MenuAndShellTest::newClearsAFullCalculation() {
    QFETCH(bool, byShortcut);
    calculateEverything();
    if (byShortcut) {
        // The focus is in a field on purpose: the shortcut has to reach the window even while a
        // line edit is taking the keys.
        m_program->field(5)->setFocus();
        QTest::keyClick(m_program->field(5), Qt::Key_N, Qt::ControlModifier);
    } else {
        clickMenuBar(names::fileMenu);
        QMenu *file = main()->findChild<QMenu *>(names::fileMenu);
        // The popup has to be on screen before its items can be clicked, and it has to be gone
        // again before the results are checked.
        QTRY_VERIFY(file->isVisible());
        QTest::mouseClick(file, Qt::LeftButton, {},
                          file->actionGeometry(action(names::newItem)).center());
        QTRY_VERIFY(!file->isVisible());
    }
    QCOMPARE(m_program->fieldTexts(), quorel::test::RunningProgram::emptyFieldTexts());
    QVERIFY(main()->isVisible());
    // An empty list shows that 新建 did not end the program.
    QCOMPARE(m_program->exitStatuses, QList<int>());
}

// 浓溶液配稀溶液 is enabled and can be chosen, yet choosing it must leave the calculated fields, the
// windows and the running program as they were.
void MenuAndShellTest::firstOptionChangesNothing() {
    calculateEverything();
    clickMenuBar(names::optionsMenu);
    QMenu *options = main()->findChild<QMenu *>(names::optionsMenu);
    QTRY_VERIFY(options->isVisible());
    QTest::mouseClick(options, Qt::LeftButton, {},
                      options->actionGeometry(action(names::dilutionItem)).center());
    QTRY_VERIFY(!options->isVisible());
    QCOMPARE(m_program->fieldTexts(), calculated);
    QVERIFY(main()->isVisible());
    QVERIFY(!m_program->aboutWindow());
    QCOMPARE(m_program->exitStatuses, QList<int>());
}

// Ctrl+X is also the shortcut of 退出. While a field has the focus the line edit claims the key for
// cutting, so the text goes to the clipboard and the program keeps running; the exit path
// CtrlXOnAButton covers the other half.
void MenuAndShellTest::ctrlXInAFieldCuts() {
    m_program->setFieldTexts(example);
    QLineEdit *field = m_program->field(1);
    field->setFocus();
    // Cutting acts on the selection, so the whole text is selected first.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);

    QCOMPARE(field->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), u"100"_s);
    QVERIFY(main()->isVisible());
    QCOMPARE(m_program->exitStatuses, QList<int>());
}

void MenuAndShellTest::fieldContextMenuIsChinese() {
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr. It is
    // inspected without being shown.
    const std::unique_ptr<QMenu> menu(m_program->field(1)->createStandardContextMenu());
    QStringList texts;
    for (const QAction *item : menu->actions())
        texts << item->text();
    // Looks for the word inside the joined captions, because a caption may also carry a mnemonic
    // and a shortcut. The joined text is printed when the check fails.
    QVERIFY2(texts.join(u'|').contains(u"剪切"_s), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.join(u'|').contains(u"粘贴"_s), qPrintable(texts.join(u'|')));
}

void MenuAndShellTest::keysDoWhatTheKeyTableSays_data() {
    QTest::addColumn<quorel::form::testing::KeyCase>("key");
    for (const quorel::form::testing::KeyCase &key : quorel::form::testing::keyTable)
        QTest::newRow(key.name) << key;
}

// Each key of the table every face is tested with, pressed on the real window with the focus
// where the table puts it, does what the table says.
void MenuAndShellTest::keysDoWhatTheKeyTableSays() {
    using namespace quorel::form::testing;
    using quorel::form::Modifier;
    QFETCH(KeyCase, key);
    m_program->setFieldTexts(example);
    const bool onAbout = key.window == quorel::form::WindowId::About;
    // For a key on the About window the table's focus value is not consulted: the focus goes to
    // the return button. The name check below confirms that this agrees with the table.
    QWidget *target = focusPlace(onAbout                        ? Place::AboutButton
                                 : key.focus == KeyFocus::Field ? Place::MainField
                                                                : Place::MainButton);
    QVERIFY(target);
    QCOMPARE(target->objectName(), quorel::qt::qtText(focusedName(key)));

    // Enter and the letters A to Z are translated below, and any other key is sent as Escape, so a
    // table row with a new kind of key needs its own branch here. For example, u'N' is 13 after
    // u'A', which gives Qt::Key_A + 13 = Qt::Key_N.
    Qt::Key qtKey = Qt::Key_Escape;
    if (key.key.key == quorel::form::enterKey)
        qtKey = key.keypad ? Qt::Key_Enter : Qt::Key_Return;
    else if (key.key.key >= u'A' && key.key.key <= u'Z')
        qtKey = static_cast<Qt::Key>(Qt::Key_A + (key.key.key - u'A'));
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ControlModifier, quorel::form::holds(key.key.modifiers, Modifier::Ctrl));
    held.setFlag(Qt::ShiftModifier, quorel::form::holds(key.key.modifiers, Modifier::Shift));
    held.setFlag(Qt::AltModifier, quorel::form::holds(key.key.modifiers, Modifier::Alt));
    // Qt tells the two Enter keys apart by key code and by this modifier, so both are set for the
    // keypad.
    held.setFlag(Qt::KeypadModifier, key.keypad);

    // No key in the table may open a message box. The closer is armed all the same, because an
    // unexpected box would otherwise hold keyClick in its event loop; now it is answered and
    // counted as a failure.
    ModalBoxCloser closer(m_program.get());
    closer.arm();
    QTest::keyClick(target, qtKey, held);
    QCOMPARE(closer.finish().size(), 0);

    // Starts from the typed example, and the cases below change it only where the outcome changes
    // the fields.
    QStringList expected = example;
    switch (key.outcome) {
    case KeyOutcome::Nothing:
        QCOMPARE(m_program->exitStatuses, QList<int>());
        QVERIFY(target->window()->isVisible());
        // A key without effect must not move the focus either.
        QCOMPARE(QApplication::focusWidget(), target);
        break;
    case KeyOutcome::Calculates:
        // One button is pressed, so only Text4 gets its result and the other eight fields keep
        // what was typed.
        expected[3] = calculated.at(3);
        QVERIFY(main()->isVisible());
        break;
    case KeyOutcome::EmptiesFields:
        expected = quorel::test::RunningProgram::emptyFieldTexts();
        QVERIFY(main()->isVisible());
        break;
    case KeyOutcome::EndsProgram:
        // Ending is only recorded here, so the shell lives on and the comparison at the end can
        // still read the fields, which must hold the typed example.
        QCOMPARE(m_program->exitStatuses, QList<int>{0});
        QVERIFY(!main()->isVisible());
        break;
    case KeyOutcome::ReturnsToCalculator:
        QVERIFY(main()->isVisible());
        QVERIFY(!m_program->aboutWindow()->isVisible());
        break;
    }
    if (key.outcome != KeyOutcome::EndsProgram)
        QCOMPARE(m_program->exitStatuses, QList<int>());
    // On the About window, nothing happening also means that the calculator stays hidden.
    if (onAbout && key.outcome == KeyOutcome::Nothing)
        QVERIFY(!main()->isVisible());
    QCOMPARE(m_program->fieldTexts(), expected);
}

// Gives the focused widget, or null when its window does not become active in time; the caller has
// to check for that.
QWidget *MenuAndShellTest::focusPlace(Place place) {
    QWidget *target = nullptr;
    switch (place) {
    case Place::MainField:
        target = m_program->field(1);
        break;
    case Place::MainButton:
        target = button(main(), names::concentrateMassButton);
        break;
    case Place::AboutButton:
        // Comes before the button lookup, because the About window may not exist until it is
        // opened.
        openAbout();
        target = button(m_program->aboutWindow(), names::returnButton);
        break;
    }
    // The window has to be active before setFocus, since a widget in an inactive window does not
    // receive the keyboard focus.
    if (!QTest::qWaitForWindowActive(target->window()))
        return nullptr;
    target->setFocus();
    return target;
}

void MenuAndShellTest::aboutAndBackKeepsTheFields() {
    calculateEverything();
    quorel::qt::AboutWindow *firstAbout = nullptr;
    // The second round shows that the About window is reused: the pointer kept from the first
    // round must still match, and there must be just one such window.
    for (int round = 0; round < 2; ++round) {
        openAbout();
        QWidget *about = m_program->aboutWindow();
        if (!firstAbout)
            firstAbout = m_program->shell().aboutWindow();
        QCOMPARE(m_program->shell().aboutWindow(), firstAbout);
        QCOMPARE(topLevelCount(names::aboutWindow), 1);
        QVERIFY(about->isVisible());
        QVERIFY(!main()->isVisible());
        // This is the focus inside the About window, which must be back on the return button at
        // each opening.
        QCOMPARE(about->focusWidget(), button(about, names::returnButton));

        QTest::mouseClick(button(about, names::returnButton), Qt::LeftButton);
        QVERIFY(main()->isVisible());
        QVERIFY(!about->isVisible());
        QCOMPARE(m_program->fieldTexts(), calculated);
    }
    QCOMPARE(m_program->exitStatuses, QList<int>());
}

void MenuAndShellTest::aboutCloseBoxGoesBack() {
    calculateEverything();
    openAbout();
    // close() gives false because the window refuses to close. It hides and brings the calculator
    // back instead, and no exit status is recorded.
    QVERIFY(!m_program->aboutWindow()->close());
    QVERIFY(main()->isVisible());
    QVERIFY(!m_program->aboutWindow()->isVisible());
    QCOMPARE(m_program->fieldTexts(), calculated);
    QCOMPARE(m_program->exitStatuses, QList<int>());
}

void MenuAndShellTest::exitPaths_data() {
    QTest::addColumn<ExitPath>("path");
    QTest::newRow("退   出 button") << ExitPath::ExitButton;
    QTest::newRow("退出 menu item") << ExitPath::ExitMenuItem;
    QTest::newRow("Ctrl+X on a button") << ExitPath::CtrlXOnAButton;
    QTest::newRow("main close box") << ExitPath::MainCloseBox;
    QTest::newRow("main close box after About") << ExitPath::MainCloseBoxAfterAbout;
    QTest::newRow("About 退出") << ExitPath::AboutExitButton;
}

// Each way out ends the program exactly once, with status 0, and leaves no window showing.
void MenuAndShellTest::exitPaths() {
    QFETCH(ExitPath, path);
    m_program->setFieldTexts(example);

    switch (path) {
    case ExitPath::ExitButton:
        QTest::mouseClick(button(main(), names::exitButton), Qt::LeftButton);
        break;
    case ExitPath::ExitMenuItem: {
        clickMenuBar(names::fileMenu);
        QMenu *file = main()->findChild<QMenu *>(names::fileMenu);
        QTRY_VERIFY(file->isVisible());
        QTest::mouseClick(file, Qt::LeftButton, {},
                          file->actionGeometry(action(names::exitItem)).center());
        break;
    }
    case ExitPath::CtrlXOnAButton: {
        // A button has no use for Ctrl+X, so here the key reaches the shortcut of 退出.
        QPushButton *command1 = button(main(), names::concentrateMassButton);
        command1->setFocus();
        QTest::keyClick(command1, Qt::Key_X, Qt::ControlModifier);
        break;
    }
    case ExitPath::MainCloseBox:
        main()->close();
        break;
    case ExitPath::MainCloseBoxAfterAbout:
        openAbout();
        QTest::mouseClick(button(m_program->aboutWindow(), names::returnButton), Qt::LeftButton);
        main()->close();
        break;
    case ExitPath::AboutExitButton:
        openAbout();
        QTest::mouseClick(button(m_program->aboutWindow(), names::aboutExitButton), Qt::LeftButton);
        break;
    }

    // Comparing the whole list catches a second report as well: {0, 0} would fail.
    QCOMPARE(m_program->exitStatuses, QList<int>{0});
    QVERIFY(!main()->isVisible());
    // The About window exists only on the paths that opened it.
    if (m_program->aboutWindow())
        QVERIFY(!m_program->aboutWindow()->isVisible());
}

void MenuAndShellTest::realEndStopsTheEventLoop_data() {
    QTest::addColumn<bool>("fromAbout");
    QTest::newRow("退   出 button") << false;
    QTest::newRow("About 退出, calculator hidden") << true;
}

// The shell as the program builds it: its end stops the event loop with status 0 although a
// hidden window still exists.
void MenuAndShellTest::realEndStopsTheEventLoop() {
    QFETCH(bool, fromAbout);
    // Runs next to the program from init(), whose main window stays on screen. The event loop
    // therefore cannot stop merely because the last visible window closed; this shell has to stop
    // it.
    quorel::qt::AppShell shell;
    shell.start();
    QVERIFY(QTest::qWaitForWindowExposed(shell.mainWindow()));
    if (fromAbout)
        shell.mainWindow()->findChild<QAction *>(names::aboutCommand)->trigger();

    bool clicked = false;
    // Queued before exec() and run by the loop it starts, because a request to quit has no effect
    // while no loop is running. The captured locals stay alive, as exec() is called from this same
    // function.
    QTimer::singleShot(0, shell.mainWindow(), [&] {
        QWidget *window = fromAbout ? static_cast<QWidget *>(shell.aboutWindow())
                                    : static_cast<QWidget *>(shell.mainWindow());
        QTest::mouseClick(button(window, fromAbout ? names::aboutExitButton : names::exitButton),
                          Qt::LeftButton);
        clicked = true;
    });
    // A loop that never ended would run into the test's time limit.
    QCOMPARE(QApplication::exec(), 0);
    // Tells an end caused by the click from a loop that returned before the click came.
    QVERIFY(clicked);
    QVERIFY(!shell.mainWindow()->isVisible());
}

// The form creates the About window before it asks anything of it; a shell asked anyway reports
// the broken promise instead of quietly making the window, and does nothing.
void MenuAndShellTest::aWindowAskedForBeforeItIsCreatedIsReported() {
    // The list outlives a single test, so entries from earlier use are dropped.
    breaches.clear();
    const quorel::form::ContractHandler previous = quorel::form::setContractHandler(&recordBreach);
    // The empty callback replaces the real end, so this shell cannot stop the application.
    quorel::qt::AppShell shell([](int) {});
    shell.start();
    // Neither call may create the window; each reports one breach, which makes the 2 expected
    // below.
    shell.showWindow(quorel::form::WindowId::About);
    shell.hideWindow(quorel::form::WindowId::About);
    // Put back before the checks, because a failing QCOMPARE returns at once and would leave
    // recordBreach installed.
    quorel::form::setContractHandler(previous);
    QCOMPARE(breaches.size(), 2);
    QVERIFY(!shell.aboutWindow());
    QCOMPARE(topLevelCount(names::aboutWindow), 0);
}

// Calls the inherited initMain before it creates the QApplication, so the program's preparation is
// in place when the application starts.
QTEST_MAIN(MenuAndShellTest)
#include "menu_and_shell_test.moc"
