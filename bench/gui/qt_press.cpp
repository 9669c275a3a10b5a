// The desktop side of the browser benchmark: the four calculation buttons of the worked example
// clicked in the calculator as the Qt face builds it, the form reading and writing its QLineEdits.
// Prints nanoseconds per press.
//
//   qt_press [PRESSES]     (offscreen or on a display)

#include "form/tests/worked_example.h"
#include "qt/app_shell.h"
#include "qt/main_window.h"
#include "qt/text_bridge.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[]) {
    const long presses = argc > 1 ? std::atol(argv[1]) : 400000;
    int appArgc = 1;
    QApplication application(appArgc, argv);
    quorel::qt::AppShell shell([](int) {});
    shell.start();
    quorel::qt::MainWindow *window = shell.mainWindow();
    namespace example = quorel::form::testing;
    for (const auto &[field, text] : example::workedExampleTyped)
        window->field(field)->setText(quorel::qt::qtText(text));
    std::array<QPushButton *, 4> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i] = window->findChild<QPushButton *>(
            quorel::qt::qtText(example::workedExampleCalculations[i].button));

    // Timed once warm, as the browser's presses are.
    for (long press = 0; press < presses; ++press)
        buttons[static_cast<std::size_t>(press % 4)]->click();
    const auto started = std::chrono::steady_clock::now();
    for (long press = 0; press < presses; ++press)
        buttons[static_cast<std::size_t>(press % 4)]->click();
    const std::chrono::duration<double, std::nano> spent =
        std::chrono::steady_clock::now() - started;
    const quorel::form::Field checked = quorel::form::Field::ConcentrateMass;
    if (window->field(checked)->text() != quorel::qt::qtText(example::workedExampleResult(checked)))
        return 1;
    std::printf("%.1f\n", spent.count() / static_cast<double>(presses));
    return 0;
}
