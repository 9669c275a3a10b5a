#pragma once

// The form's enumerators by their short names, for the tables and the tests that list many of
// them: `using namespace enumerator_names;` where C++20 would say `using enum` (which needs GCC 11;
// the Linux packages are built with Debian 11's GCC 10).

#include "form/command.h"
#include "form/control_table.h"

namespace quorel::form::enumerator_names {

inline constexpr ControlKind Label = ControlKind::Label;
inline constexpr ControlKind Paragraph = ControlKind::Paragraph;
inline constexpr ControlKind TextField = ControlKind::TextField;
inline constexpr ControlKind Button = ControlKind::Button;

inline constexpr FontCode A = FontCode::A;
inline constexpr FontCode B = FontCode::B;
inline constexpr FontCode C = FontCode::C;
inline constexpr FontCode D = FontCode::D;

inline constexpr Field TargetMass = Field::TargetMass;
inline constexpr Field TargetPercent = Field::TargetPercent;
inline constexpr Field ConcentratePercent = Field::ConcentratePercent;
inline constexpr Field ConcentrateMass = Field::ConcentrateMass;
inline constexpr Field ConcentrateDensity = Field::ConcentrateDensity;
inline constexpr Field ConcentrateVolume = Field::ConcentrateVolume;
inline constexpr Field SolventMass = Field::SolventMass;
inline constexpr Field SolventDensity = Field::SolventDensity;
inline constexpr Field SolventVolume = Field::SolventVolume;

inline constexpr Command ResetFields = Command::ResetFields;
inline constexpr Command CalculateConcentrateMass = Command::CalculateConcentrateMass;
inline constexpr Command CalculateConcentrateVolume = Command::CalculateConcentrateVolume;
inline constexpr Command CalculateSolventMass = Command::CalculateSolventMass;
inline constexpr Command CalculateSolventVolume = Command::CalculateSolventVolume;
inline constexpr Command ExitFromCalculator = Command::ExitFromCalculator;
inline constexpr Command OpenAbout = Command::OpenAbout;
inline constexpr Command ReturnToCalculator = Command::ReturnToCalculator;
inline constexpr Command EndProgram = Command::EndProgram;

} // namespace quorel::form::enumerator_names
