#pragma once

#include <string_view>

namespace quorel::web {

// The page's own texts, for what a desktop program leaves to its system: the message box's one
// button, the names of the menu bar and of the windows' close boxes, the page left when the
// program has ended (a page cannot close its tab) with its title, and the notice for a browser
// that cannot run the program at all, followed by what that browser lacks.
struct PageTexts {
    std::u16string_view okButton;
    std::u16string_view menuBar;
    std::u16string_view closeButton;
    std::u16string_view endedTitle;
    std::u16string_view ended;
    std::u16string_view restartButton;
    std::u16string_view unavailable;
    std::u16string_view unavailableAdvice;
    std::u16string_view unavailableLacking;
    // What search results and an app store's install dialog say the program is.
    std::u16string_view description;
};

inline constexpr PageTexts pageTexts{
    .okButton = u"确定",
    .menuBar = u"菜单栏",
    .closeButton = u"关闭",
    .endedTitle = u"Quorel",
    .ended = u"Quorel计算助手已结束。",
    .restartButton = u"重新开始",
    .unavailable = u"此浏览器无法运行Quorel计算助手。",
    .unavailableAdvice = u"请换用较新的浏览器打开本页。",
    .unavailableLacking = u"它缺少：",
    .description = u"由浓溶液配制稀溶液：输入所需溶液的质量和浓度、浓溶液的浓度与密度，算出应取浓溶液和"
                   u"溶剂的质量与体积。",
};

} // namespace quorel::web
