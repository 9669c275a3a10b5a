#pragma once

#include "qt/form_keys.h"
#include "qt/widget_builder.h"

#include <functional>

namespace quorel::qt {

// What a window's widgets hand on to the form: a click or a menu command, the close box, a key.
struct FormEvents {
    CommandHandler run;
    std::function<void()> closeRequested;
    KeyHandler keyPressed;
};

} // namespace quorel::qt
