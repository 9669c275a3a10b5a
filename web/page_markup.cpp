/*
 * Turns the form's tables into the texts the page is made from: window markup, layout style, a
 * media query, the title and two JSON texts. windowsMarkup works down through windowMarkup and
 * groupMarkup to control, which writes one element per table row. layoutStyle reaches the same
 * elements through their data-window and data-name attributes, so both sides must take the names
 * from the same tables. A window's index in `windows` is also its id in the markup. Each kind of
 * output has its own quoting function, applied where a text is inserted.
 */
#include "web/page_markup.h"

#include "form/about_window_table.h"
#include "form/calculations.h"
#include "form/font_table.h"
#include "form/main_window_table.h"
#include "web/page_texts.h"
#include "web/tool_output.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace quorel::web {

namespace {

// The main window has to stay first: windowsMarkup draws the front entry straight into the page,
// and windowMarkup leaves id 0 visible while it hides the others.
constexpr std::array windows{&form::mainWindowTable, &form::aboutWindowTable};

// The line around each window, in CSS pixels on each side.
constexpr int windowBorder = 1;

// Text as element content or a double-quoted attribute value.
std::string escaped(std::u16string_view text) {
    // Looking at single bytes is enough, because no byte of a longer UTF-8 sequence equals an
    // ASCII character. One pass over the input also means that the ampersands written here are not
    // escaped again. Single quotes pass unchanged, so attributes must be written with double
    // quotes.
    std::string out;
    for (const char c : utf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A name inside a CSS string; the tables' names are plain words, but a quote or backslash would
// end the string early.
std::string cssString(std::u16string_view text) {
    // The surrounding quotes are part of the result, so callers add none: a"b comes back as
    // "a\"b".
    std::string out = "\"";
    for (const char c : utf8(text)) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// UTF-8 text as a JSON string, quotes included.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20)
            out += fmt::format(FMT_COMPILE("\\u{:04x}"), static_cast<int>(c));
        else
            out += c;
    }
    return out + '"';
}

// These words serve both as CSS classes in the markup and as the "kind" values in the tables'
// JSON, so changing one affects both outputs.
const char *kindClass(form::ControlKind kind) {
    switch (kind) {
    case form::ControlKind::Label:
        return "label";
    case form::ControlKind::Paragraph:
        return "paragraph";
    case form::ControlKind::TextField:
        return "field";
    case form::ControlKind::Button:
        return "button";
    }
    return "";
}

char fontLetter(form::FontCode code) {
    // Counts on the enumerators following each other from A at 0, so that value 2 gives 'C'. The
    // letter links a control's style to the font variables in :root.
    return static_cast<char>('A' + static_cast<int>(code));
}

// The caption with its access letter underlined, as a desktop menu shows it.
std::string captionWithAccessKey(const form::MenuRow &row) {
    // The index counts UTF-16 units of the raw caption, so the caption is cut first and its parts
    // are escaped afterwards. With "Exit" and index 1 the parts are "E", an underlined "x" and
    // "it". An access letter at the very end is fine too, as the last part is then empty.
    const std::size_t access = form::accessKeyIndex(row);
    if (access == std::u16string_view::npos)
        return "<span>" + escaped(row.caption) + "</span>";
    return "<span>" + escaped(row.caption.substr(0, access)) + "<u>" +
           escaped(row.caption.substr(access, 1)) + "</u>" +
           escaped(row.caption.substr(access + 1)) + "</span>";
}

std::string menuItem(const form::MenuRow &row) {
    // The tabindex of -1 takes the button out of the browser's Tab order, so moving through the
    // menu is left to the script.
    std::string item = "<button type=\"button\" tabindex=\"-1\" role=\"menuitem\" data-name=\"" +
                       escaped(row.name) + '"';
    // Tests the same index as captionWithAccessKey, so a row has this attribute exactly when its
    // caption shows an underlined letter.
    if (form::accessKeyIndex(row) != std::u16string_view::npos)
        item += " data-access-key=\"" + escaped(std::u16string(1, row.accessKey)) + '"';
    // The command crosses as its enumerator's number, so reordering the enumerators changes the
    // markup. A row without a command gets no attribute.
    if (row.command)
        item += fmt::format(FMT_COMPILE(" data-command=\"{}\""), static_cast<int>(*row.command));
    // ARIA spells the key "Control"; the visible text further down uses the default spelling.
    if (row.shortcut)
        item += " aria-keyshortcuts=\"" +
                escaped(form::shortcutText(row.shortcut, {.ctrl = u"Control"})) + '"';
    // Unlike the plain disabled attribute, aria-disabled leaves the button able to take focus and
    // clicks, so whatever handles the click has to check it.
    if (!row.enabled)
        item += " aria-disabled=\"true\"";
    // Starts as not expanded, matching the hidden list that menuBar writes after this button.
    if (row.level == form::MenuLevel::Menu)
        item += " aria-haspopup=\"menu\" aria-expanded=\"false\"";
    item += '>' + captionWithAccessKey(row);
    // As desktop menus show it: "Ctrl+N".
    if (row.shortcut)
        item += "<span>" + escaped(form::shortcutText(row.shortcut)) + "</span>";
    return item + "</button>";
}

std::string menuBar() {
    std::string bar = "<ul role=\"menubar\" aria-label=\"" + escaped(pageTexts.menuBar) + "\">";
    // The table is flat while the markup is nested, so this records whether a submenu's list still
    // waits for its closing tags.
    bool menuOpen = false;
    // Does nothing when no submenu is open, so it can be called before any top-level entry. For
    // the rows Menu, Item, BarCommand it closes the list just before the command, which then
    // stands beside the menu and not inside it.
    const auto closeMenu = [&] {
        if (menuOpen)
            bar += "</ul></li>";
        menuOpen = false;
    };
    for (const form::MenuRow &row : form::mainMenuTable) {
        switch (row.level) {
        case form::MenuLevel::Menu:
            closeMenu();
            bar += "<li role=\"none\">" + menuItem(row) + "<ul hidden role=\"menu\" aria-label=\"" +
                   escaped(row.caption) + "\">";
            menuOpen = true;
            break;
        case form::MenuLevel::BarCommand:
            closeMenu();
            bar += "<li role=\"none\">" + menuItem(row) + "</li>";
            break;
        case form::MenuLevel::Item:
            // Goes into whichever list is open, so the table must place a submenu's rows directly
            // after its Menu row.
            bar += "<li role=\"none\">" + menuItem(row) + "</li>";
            break;
        case form::MenuLevel::Separator:
            bar += "<li role=\"separator\"></li>";
            break;
        }
    }
    // The last submenu has no later top-level row to close it.
    closeMenu();
    return bar + "</ul>";
}

// A field the user types a number into, as opposed to one a calculation writes its result to.
bool isEntryField(const form::ControlRow &row) {
    // The first test also guards the second, which reads the optional. A row without a field is no
    // entry field.
    return row.field && !form::isResultField(*row.field);
}

// Writes one table row as an element. `tab` is the row's place in the focus order, counted from 0,
// or -1 for a row outside it, which then gets no data-tab. The class and data-name come first for
// all kinds, and layoutStyle selects by that data-name.
std::string control(const form::ControlRow &row, int tab) {
    std::string common = fmt::format(FMT_COMPILE("class=\"control {}\" data-name=\"{}\""),
                                     kindClass(row.kind), escaped(row.name));
    if (tab >= 0)
        common += fmt::format(FMT_COMPILE(" data-tab=\"{}\""), tab);
    switch (row.kind) {
    case form::ControlKind::TextField:
        // A touch keyboard offers digits and the point for a number to type; the field still
        // takes whatever any keyboard sends.
        return fmt::format(FMT_COMPILE("<input {} data-field=\"{}\" type=\"text\"{} "
                                       "autocomplete=\"off\" spellcheck=\"false\" "
                                       "autocapitalize=\"off\" aria-label=\"{}\">"),
                           common, static_cast<int>(row.field.value_or(form::Field{})),
                           isEntryField(row) ? " inputmode=\"decimal\"" : "",
                           escaped(form::accessibleName(row)));
    case form::ControlKind::Button: {
        std::string button = "<button " + common + " type=\"button\"";
        if (row.command)
            button +=
                fmt::format(FMT_COMPILE(" data-command=\"{}\""), static_cast<int>(*row.command));
        // An aria-label takes the place of the caption as the name a screen reader speaks.
        button += " aria-label=\"" + escaped(form::accessibleName(row)) + '"';
        if (const std::u16string_view description = form::accessibleDescription(row);
            !description.empty())
            button += " aria-description=\"" + escaped(description) + '"';
        return button + '>' + escaped(row.caption) + "</button>";
    }
    // Both share the plain element below; the class from kindClass tells them apart.
    case form::ControlKind::Label:
    case form::ControlKind::Paragraph:
        break;
    }
    return "<div " + common + '>' + escaped(row.caption) + "</div>";
}

// One group of controls. Where it holds a field, the labels before the field are its caption and
// those after it its unit; the desktop layout places every control by itself and ignores the
// groups, a one-column layout stacks them.
template <typename TabOf>
std::string groupMarkup(const form::WindowTable &table, const form::ControlGroup &group,
                        const TabOf &tabOf) {
    // Empty names are unused places in the group and are skipped. The rows found are dereferenced
    // below, so any other name must belong to this table.
    std::vector<const form::ControlRow *> rows;
    for (const std::u16string_view name : group) {
        if (!name.empty())
            rows.push_back(form::findRow(table, name));
    }
    const auto field = std::find_if(rows.begin(), rows.end(),
                                    [](const form::ControlRow *row) { return row->field; });
    // Without a field there is no caption or unit to separate, so the controls follow each other
    // in the group's order.
    if (field == rows.end()) {
        std::string markup = "<div class=\"group\">";
        for (const form::ControlRow *row : rows)
            markup += control(*row, tabOf(*row));
        return markup + "</div>";
    }
    const auto isLabel = [](const form::ControlRow *row) { return !form::takesFocus(*row); };
    // The unit ends at the first row that takes the focus. In a group of label, field, label,
    // button, the first label is the caption, the second is the unit, and the button follows
    // outside both. Labels after that button stay outside as well.
    const auto unitEnd = std::find_if_not(field + 1, rows.end(), isLabel);
    std::string markup = "<div class=\"group with-field\"><div class=\"caption\">";
    for (auto row = rows.begin(); row != field; ++row)
        markup += control(**row, tabOf(**row));
    markup += "</div>" + control(**field, tabOf(**field)) + "<div class=\"unit\">";
    for (auto row = field + 1; row != unitEnd; ++row)
        markup += control(**row, tabOf(**row));
    markup += "</div>";
    for (auto row = unitEnd; row != rows.end(); ++row)
        markup += control(**row, tabOf(**row));
    return markup + "</div>";
}

std::string windowMarkup(const form::WindowTable &table, int id) {
    // Holds pointers to the table's own rows, and tabOf compares addresses. It must therefore be
    // given rows of this table and not copies, which would all come out as -1. The second row in
    // the focus order gets 1.
    const std::vector<const form::ControlRow *> order = form::focusOrder(table);
    const auto tabOf = [&](const form::ControlRow &row) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i] == &row)
                return static_cast<int>(i);
        }
        return -1;
    };

    // The id appears in the section, in its heading and in aria-labelledby, which ties the
    // window's accessible name to its title. The positional arguments keep the three equal.
    std::string section =
        fmt::format(FMT_COMPILE("<section class=\"window\" id=\"window-{0}\" data-window=\"{1}\" "
                                "aria-labelledby=\"title-{0}\"{2}><div class=\"title-bar\"><h1 "
                                "id=\"title-{0}\">{3}</h1><button type=\"button\" tabindex=\"-1\" "
                                "aria-label=\"{4}\" data-name=\"close\">×</button></div>"),
                    id, escaped(table.name), id == 0 ? "" : " hidden", escaped(table.title),
                    escaped(pageTexts.closeButton));
    if (&table == &form::mainWindowTable)
        section += menuBar();
    section += "<div class=\"client\">";
    // Controls reach the page through the groups alone. A row listed in the table but in no group
    // still gets a style rule from layoutStyle, but no element.
    for (const form::ControlGroup &group : table.groups)
        section += groupMarkup(table, group, tabOf);
    return section + "</div></section>";
}

const char *levelName(form::MenuLevel level) {
    switch (level) {
    case form::MenuLevel::Menu:
        return "menu";
    case form::MenuLevel::Item:
        return "item";
    case form::MenuLevel::Separator:
        return "separator";
    case form::MenuLevel::BarCommand:
        return "barCommand";
    }
    return "";
}

// Each of `items` as `write` gives it, joined into the inside of a JSON array or object.
template <typename Items, typename Write>
std::string jsonJoined(const Items &items, Write write, std::string_view separator = ",") {
    // The separator depends on the text so far being non-empty, so `write` should not return an
    // empty text: after an empty first item the separator would be missing. No items give an empty
    // text, which leaves a valid [] once the caller adds its brackets.
    std::string json;
    for (const auto &item : items) {
        if (!json.empty())
            json += separator;
        json += write(item);
    }
    return json;
}

// The calculator's menu rows, as the menu bar shows them.
std::string menuJson() {
    // Begins with a comma because tablesJson appends it inside the main window's object, right
    // after the focus order.
    return ",\n \"menu\": [" +
           jsonJoined(form::mainMenuTable,
                      [](const form::MenuRow &row) {
                          // Doubled braces are fmt's way of writing a literal brace; the single
                          // pairs are the places filled in. A row without a shortcut still has the
                          // key, with an empty string.
                          return fmt::format(
                              FMT_COMPILE("\n  {{\"name\": {}, \"level\": \"{}\", \"caption\": {}, "
                                          "\"shortcut\": {}, \"enabled\": {}}}"),
                              jsonString(utf8(row.name)), levelName(row.level),
                              jsonString(utf8(row.caption)),
                              jsonString(row.shortcut ? utf8(form::shortcutText(row.shortcut))
                                                      : std::string()),
                              row.enabled);
                      }) +
           ']';
}

} // namespace

std::string windowsMarkup() {
    // The main window is drawn with the page; any other is a template, made into a window when
    // the form first asks for it.
    std::string markup = windowMarkup(*windows.front(), 0) + '\n';
    // Starts at 1 because the main window is already written. The template carries the same id as
    // the section inside it, so a window can be found by its number.
    for (std::size_t id = 1; id < windows.size(); ++id)
        markup += fmt::format(FMT_COMPILE("<template data-window-template=\"{}\">{}</template>\n"),
                              id, windowMarkup(*windows[id], static_cast<int>(id)));
    return markup;
}

std::string layoutStyle() {
    std::string style = ":root {";
    // Defines each font once as variables in :root, and the controls below refer to them by
    // letter. A font code missing from this list would leave its controls with undefined
    // variables.
    for (const form::FontCode code :
         {form::FontCode::A, form::FontCode::B, form::FontCode::C, form::FontCode::D}) {
        const form::FontSpec &spec = form::fontSpec(code);
        // The form's families in its order, then the browser's own serif face for what none of
        // them has.
        std::string families;
        // Each family brings its own comma, so the unquoted serif can follow directly, even when
        // the list is empty.
        for (const std::u16string_view family : spec.families)
            families += cssString(family) + ", ";
        // The point size is written as a bare number, as are the pixel values below, so a rule
        // that uses one has to give it a unit, for example through calc().
        style +=
            fmt::format(FMT_COMPILE("\n--font-{0}: {1}serif; --points-{0}: {2}; "
                                    "--weight-{0}: {3};"),
                        fontLetter(code), families, spec.points, static_cast<int>(spec.weight));
    }
    style += fmt::format(FMT_COMPILE("\n--window-border: {};\n}}\n"), windowBorder);

    for (const form::WindowTable *table : windows) {
        const std::string window = "[data-window=" + cssString(table->name) + ']';
        const form::PixelRect area = form::toPixels(table->clientArea);
        // The outer width adds the line on both sides: a client area 400 wide gives 400 + 2 * 1 =
        // 402. The height describes the client area alone, without title bar or menu.
        style += fmt::format(FMT_COMPILE("{0} {{ --outer-width: {1}; }}\n"
                                         "{0} > .client {{ --width: {2}; --height: {3}; }}\n"),
                             window, area.width + 2 * windowBorder, area.width, area.height);
        for (const form::ControlRow &row : table->controls) {
            const form::PixelRect box = form::toPixels(row.geometry);
            // The selector starts with the window, so two windows may use the same control name
            // without sharing a position.
            style += fmt::format(
                FMT_COMPILE(
                    "{0} > .client [data-name={1}] {{ --left: {2}; --top: {3}; --width: {4}; "
                    "--height: {5}; --family: var(--font-{6}); --points: var(--points-{6}); "
                    "--weight: var(--weight-{6}); }}\n"),
                window, cssString(row.name), box.left, box.top, box.width, box.height,
                fontLetter(row.font));
        }
    }
    return style;
}

std::string touchMedia() {
    int widest = 0;
    for (const form::WindowTable *table : windows)
        widest = std::max(widest, form::toPixels(table->clientArea).width);
    // The desktop layout wants the window with its border and two pixels to either side of it;
    // a viewport narrower than that (or any viewport a finger works) gets the one-column layout.
    constexpr int beside = 2;
    // For a widest client area of 400 this gives 400 + 2 * (1 + 2) - 1 = 405, hence a max-width of
    // 405.98px. The desktop layout then starts at 406, the 400 plus 3 on either side. The .98 also
    // catches fractional widths such as 405.5, which are still too narrow.
    return fmt::format(FMT_COMPILE("(pointer: coarse), (max-width: {}.98px)"),
                       widest + 2 * (windowBorder + beside) - 1);
}

std::string pageTitle() {
    // Escaped as element content, ready to stand inside the page's title element.
    return escaped(form::mainWindowTable.title);
}

std::string pageTextsJson() {
    const std::pair<const char *, std::u16string_view> texts[] = {
        {"TEXT_OK", pageTexts.okButton},
        {"TEXT_ENDED_TITLE", pageTexts.endedTitle},
        {"TEXT_ENDED", pageTexts.ended},
        {"TEXT_RESTART", pageTexts.restartButton},
        {"TEXT_UNAVAILABLE", pageTexts.unavailable},
        {"TEXT_UNAVAILABLE_ADVICE", pageTexts.unavailableAdvice},
        {"TEXT_UNAVAILABLE_LACKING", pageTexts.unavailableLacking},
        {"TEXT_DESCRIPTION", pageTexts.description}};
    return "{" +
           jsonJoined(texts,
                      [](const auto &keyAndText) {
                          // Escapes for HTML first and for JSON second. The other way round, the
                          // quotes that delimit the JSON string would be escaped too and the JSON
                          // would break. The decoded values are therefore markup and not plain
                          // text.
                          return fmt::format(FMT_COMPILE("\n\"{}\": {}"), keyAndText.first,
                                             jsonString(escaped(keyAndText.second)));
                      }) +
           "\n}\n";
}

std::string tablesJson() {
    return "[" +
           jsonJoined(
               windows,
               [](const form::WindowTable *table) {
                   // Uses the same conversion as layoutStyle, so these numbers equal the ones in
                   // the style, rounding included.
                   const form::PixelRect area = form::toPixels(table->clientArea);
                   // Names and captions are quoted for JSON alone, without HTML escaping, so they
                   // compare directly with the text a browser reports.
                   const std::string controls =
                       jsonJoined(table->controls, [](const form::ControlRow &row) {
                           const form::PixelRect box = form::toPixels(row.geometry);
                           return fmt::format(
                               FMT_COMPILE("\n  {{\"name\": {}, \"kind\": \"{}\", \"caption\": {}, "
                                           "\"left\": {}, \"top\": {}, \"width\": {}, "
                                           "\"height\": {}}}"),
                               jsonString(utf8(row.name)), kindClass(row.kind),
                               jsonString(utf8(row.caption)), box.left, box.top, box.width,
                               box.height);
                       });
                   // A name's position in this list equals the data-tab number that windowMarkup
                   // gives the same control.
                   const std::string focusOrder = jsonJoined(
                       form::focusOrder(*table),
                       [](const form::ControlRow *row) { return jsonString(utf8(row->name)); },
                       ", ");
                   // The last place is filled for the main window alone, which gains a "menu" key;
                   // for the other it stays empty.
                   return fmt::format(
                       FMT_COMPILE("\n{{\"name\": {}, \"title\": {}, \"width\": {}, "
                                   "\"height\": {},\n \"controls\": [{}],\n \"focusOrder\": "
                                   "[{}]{}}}"),
                       jsonString(utf8(table->name)), jsonString(utf8(table->title)), area.width,
                       area.height, controls, focusOrder,
                       table == &form::mainWindowTable ? menuJson() : std::string());
               }) +
           "\n]\n";
}

} // namespace quorel::web
