// The fonts the windows are drawn in.
#pragma once

#include <QFont>

// The windows are laid out in pixels; Liberation Sans stands in for the old fonts.
// arialFont is metric-compatible with Arial. dialogFont stands for the old dialog font,
// which ran wider: half a pixel of letter spacing brings the widths close to it, so that
// texts break into lines where they used to in their fixed boxes.
QFont arialFont(int pixelHeight, bool bold = false);
QFont dialogFont(int pixelHeight, bool bold = false);
