// The native side of the browser benchmark: the four calculation buttons of the worked example
// pressed through the form, as the desktop faces press them, with the fields held in memory.
// Prints nanoseconds per press.
//   native_press [presses]
#include "form/calculator_form.h"
#include "form/main_window_table.h"
#include "form/tests/worked_example.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace quorel::form;

// Stands in for both the windows and the entry fields, so a press costs no drawing. Window calls
// do nothing, while messages are counted to reveal a press that ended in one.
class MemoryFace final : public Shell, public FieldAccess {
  public:
    void showMessage(WindowId, std::u16string_view, std::u16string_view) override { ++messages; }
    void createWindow(WindowId) override {}
    void showWindow(WindowId) override {}
    void hideWindow(WindowId) override {}
    void announceResult(Field, std::u16string_view) override {}
    void endProgram() override {}
    std::u16string text(Field field) const override { return fields[static_cast<int>(field)]; }
    void setText(Field field, std::u16string_view text) override {
        fields[static_cast<int>(field)] = text;
    }

    // Indexed by the integer value of Field, which must therefore stay below fieldCount.
    std::array<std::u16string, fieldCount> fields;
    int messages = 0;
};

} // namespace

int main(int argc, char **argv) {
    const long presses = argc > 1 ? std::atol(argv[1]) : 400000;
    MemoryFace face;
    CalculatorForm form(face, face);
    form.start();
    for (const auto &[field, text] : testing::workedExampleTyped)
        face.setText(field, text);
    // Looked up before the clock starts, so the search is not part of the timing. Each button
    // needs a row in the table, and that row a command.
    std::array<Command, 4> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i] =
            *findRow(mainWindowTable, testing::workedExampleCalculations[i].button)->command;
    const auto started = std::chrono::steady_clock::now();
    // Takes the four buttons in turn, so the default 400000 presses run each calculation 100000
    // times.
    for (long i = 0; i < presses; ++i)
        form.run(buttons[static_cast<std::size_t>(i % 4)]);
    const std::chrono::duration<double, std::nano> spent =
        std::chrono::steady_clock::now() - started;
    // A message or a wrong concentrate mass means the presses did not do the expected work, so the
    // program exits with 1 and prints no time.
    if (face.messages != 0 || face.fields[static_cast<int>(Field::ConcentrateMass)] !=
                                  testing::workedExampleResult(Field::ConcentrateMass))
        return 1;
    std::printf("%.1f\n", spent.count() / static_cast<double>(presses));
    return 0;
}
