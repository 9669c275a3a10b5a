#pragma once

#include "form/control_table.h"

#include <string>
#include <string_view>

namespace quorel::form {

// A result as the calculator shows it, read across its group from the window's table: the
// captions before the field, the value, then the unit after it ("所需质量：10.2040816326531 克").
// What a screen reader is told once the result is written.
std::u16string resultAnnouncement(Field field, std::u16string_view value);

} // namespace quorel::form
