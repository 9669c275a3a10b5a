/*
 * Ties each calculation command to the core function that computes it and the field that shows the
 * result. Both lookups search the same small table, so a new calculation needs a row here.
 */
#include "form/calculations.h"

#include "form/enumerator_names.h"

#include <algorithm>
#include <array>

namespace quorel::form {

namespace {

using namespace enumerator_names;

constexpr std::array rules{
    CalculationRule{CalculateConcentrateMass, &core::computeConcentrateMass, ConcentrateMass, true},
    CalculationRule{CalculateConcentrateVolume, &core::computeConcentrateVolume, ConcentrateVolume,
                    false},
    CalculationRule{CalculateSolventMass, &core::computeSolventMass, SolventMass, false},
    CalculationRule{CalculateSolventVolume, &core::computeSolventVolume, SolventVolume, false},
};

} // namespace

std::optional<CalculationRule> calculationRule(Command command) {
    const auto rule = std::find_if(rules.begin(), rules.end(), [command](const CalculationRule &r) {
        return r.command == command;
    });
    // The rule is copied out, so the caller holds no pointer into the table; a command such as
    // OpenAbout finds no row.
    return rule == rules.end() ? std::nullopt : std::optional(*rule);
}

bool isResultField(Field field) {
    return std::any_of(rules.begin(), rules.end(),
                       [field](const CalculationRule &r) { return r.result == field; });
}

} // namespace quorel::form
