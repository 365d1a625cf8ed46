// The return windows (purchase frminh1td, sales frmouth1td): one slip-window
// configuration built from the return kind's table.
//
// The opener sets the window's txtSQL to the header statement of one slip; the
// window fills its read-only header from it when it loads (the sales kind looks
// the names up by code), collects return lines in its grid through
// ReturnLineDialog (Enter, 添加退货器械) and commits them (Space, the commit
// button) with CommitReturn inside the engine's transaction: all lines or none.
// A refused or failed commit shows the reason in a "警告" and keeps the lines;
// a successful one closes the window, then confirms "器械已成功退货！".
#pragma once

#include "forms/returnlines.h"
#include "forms/slipwindow.h"

namespace forms {

// `kind` must outlive every window made from the configuration (the kinds are
// static tables).
SlipConfig ReturnWindowConfig(const ReturnKind& kind);

// Registers the window under a main-window command; the main window asks for
// the slip number and sets txtSQL.
void RegisterReturnWindow(const QString& command, const ReturnKind& kind);

}  // namespace forms
