// Writes the tables every face is tested with as JSON for the browser tests, with the names the
// page knows things by: the keys (form/tests/key_table.h) with a window's name, the focused
// control's name and the key as the browser's KeyboardEvent.code; the worked example
// (form/tests/worked_example.h) with fields by their number and buttons by their name.
//   quorel_test_tables_json <key-table.json> <worked-example.json>
#include "form/about_window_table.h"
#include "form/main_window_table.h"
#include "form/tests/key_table.h"
#include "form/tests/worked_example.h"
#include "web/tool_output.h"

#include <cstdio>
#include <string>

namespace {

using namespace quorel::form;
using namespace quorel::form::testing;
using quorel::web::utf8;
using quorel::web::writeFile;

std::string code(char16_t key, bool keypad) {
    if (key == enterKey)
        return keypad ? "NumpadEnter" : "Enter";
    if (key == escapeKey)
        return "Escape";
    return std::string("Key") + static_cast<char>(key);
}

const char *outcomeName(KeyOutcome outcome) {
    switch (outcome) {
    case KeyOutcome::Nothing:
        return "nothing";
    case KeyOutcome::Calculates:
        return "calculates";
    case KeyOutcome::EmptiesFields:
        return "emptiesFields";
    case KeyOutcome::EndsProgram:
        return "endsProgram";
    case KeyOutcome::ReturnsToCalculator:
        return "returnsToCalculator";
    }
    return "";
}

const char *flag(Modifier held, Modifier one) {
    return holds(held, one) ? "true" : "false";
}

std::string keyTableJson() {
    std::string json = "[";
    for (const KeyCase &c : keyTable) {
        const WindowTable &window = c.window == WindowId::Main ? mainWindowTable : aboutWindowTable;
        if (json.size() > 1)
            json += ',';
        json += std::string("\n{\"name\": \"") + c.name + "\", \"window\": \"" + utf8(window.name) +
                "\", \"focus\": \"" + utf8(focusedName(c)) + "\", \"code\": \"" +
                code(c.key.key, c.keypad) +
                "\", \"ctrl\": " + flag(c.key.modifiers, Modifier::Ctrl) +
                ", \"shift\": " + flag(c.key.modifiers, Modifier::Shift) +
                ", \"alt\": " + flag(c.key.modifiers, Modifier::Alt) + ", \"outcome\": \"" +
                outcomeName(c.outcome) + "\"}";
    }
    return json + "\n]\n";
}

// Field numbers as the page's tests count them: Text1 is 1.
std::string number(Field field) {
    return std::to_string(static_cast<int>(field) + 1);
}

std::string workedExampleJson() {
    std::string typed;
    for (const TypedText &t : workedExampleTyped)
        typed +=
            (typed.empty() ? "" : ", ") + ('"' + number(t.field)) + "\": \"" + utf8(t.text) + '"';
    std::string buttons;
    std::string results;
    std::string heard;
    for (const WorkedCalculation &c : workedExampleCalculations) {
        const char *separator = buttons.empty() ? "" : ", ";
        buttons += separator + ('"' + utf8(c.button)) + '"';
        results += separator + ('"' + number(c.result)) + "\": \"" + utf8(c.text) + '"';
        heard += separator + ('"' + utf8(c.heard)) + '"';
    }
    return "{\"typed\": {" + typed + "},\n \"buttons\": [" + buttons + "],\n \"results\": {" +
           results + "},\n \"heard\": [" + heard + "]}\n";
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fputs("usage: quorel_test_tables_json <key-table.json> <worked-example.json>\n",
                   stderr);
        return 2;
    }
    return writeFile(argv[1], keyTableJson()) && writeFile(argv[2], workedExampleJson()) ? 0 : 1;
}
