/*
 * Finds the control group that contains a field and folds its labels around the value in one pass,
 * switching from leading captions to trailing units once it meets the field's own name.
 */
#include "form/result_announcement.h"

#include "form/control_names.h"
#include "form/main_window_table.h"

#include <algorithm>

namespace quorel::form {

std::u16string resultAnnouncement(Field field, std::u16string_view value) {
    const std::u16string_view fieldName = main_names::fields[static_cast<int>(field)];
    const auto holdsField = [fieldName](const ControlGroup &group) {
        return std::find(group.begin(), group.end(), fieldName) != group.end();
    };
    const auto group =
        std::find_if(mainWindowTable.groups.begin(), mainWindowTable.groups.end(), holdsField);
    // A field that stands in no group is still announced, by its value alone.
    if (group == mainWindowTable.groups.end())
        return std::u16string(value);

    std::u16string captions;
    std::u16string units;
    bool afterField = false;
    for (const std::u16string_view name : *group) {
        if (name == fieldName) {
            afterField = true;
            continue;
        }
        const ControlRow *row = findRow(mainWindowTable, name);
        // Result buttons stand in the groups too; taking labels only keeps their captions out of
        // the speech. For SolventMass this leaves "溶 剂：所需质量：", the value, then " 克".
        if (!row || row->kind != ControlKind::Label)
            continue;
        if (afterField)
            units.append(u" ").append(row->caption);
        else
            captions.append(row->caption);
    }
    return captions + std::u16string(value) + units;
}

} // namespace quorel::form
