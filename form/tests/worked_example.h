#pragma once

// The worked example every face is tested with: 100 g of a 10 % solution from a 98 % one (density
// 1.84 g/cm³) and water (density 1). What is typed into which field, and each calculation button
// in the window's order with the field it writes, the text it writes there and what a screen
// reader is told. The browser tests read it as worked-example.json, written when the page is built.

#include "form/control_names.h"
#include "form/control_table.h"

#include <string_view>

namespace quorel::form::testing {

struct TypedText {
    Field field;
    std::u16string_view text;
};

struct WorkedCalculation {
    std::u16string_view button;
    Field result;
    std::u16string_view text;
    std::u16string_view heard;
};

inline constexpr TypedText workedExampleTyped[] = {
    {Field::TargetMass, u"100"},        {Field::TargetPercent, u"10"},
    {Field::ConcentratePercent, u"98"}, {Field::ConcentrateDensity, u"1.84"},
    {Field::SolventDensity, u"1"},
};

inline constexpr WorkedCalculation workedExampleCalculations[] = {
    {main_names::concentrateMassButton, Field::ConcentrateMass, u"10.2040816326531",
     u"所需质量：10.2040816326531 克"},
    {main_names::concentrateVolumeButton, Field::ConcentrateVolume, u"5.54569653948536",
     u"体积：5.54569653948536 ml"},
    {main_names::solventMassButton, Field::SolventMass, u"89.7959183673469",
     u"溶 剂：所需质量：89.7959183673469 克"},
    {main_names::solventVolumeButton, Field::SolventVolume, u"89.7959183673469",
     u"体积：89.7959183673469 ml"},
};

// The text the worked example types into `field`; empty for a field it leaves alone.
constexpr std::u16string_view workedExampleInput(Field field) {
    for (const TypedText &typed : workedExampleTyped) {
        if (typed.field == field)
            return typed.text;
    }
    return {};
}

// What the worked example's calculation writes into `field`; empty for a field no calculation
// writes.
constexpr std::u16string_view workedExampleResult(Field field) {
    for (const WorkedCalculation &calculation : workedExampleCalculations) {
        if (calculation.result == field)
            return calculation.text;
    }
    return {};
}

} // namespace quorel::form::testing
