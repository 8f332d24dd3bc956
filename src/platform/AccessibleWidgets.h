// What a screen reader learns of our own widgets: a label's text, the gauge's value.
#pragma once

// Hands Qt's accessibility the interfaces of TLabel (static text with its caption), TGauge
// (a progress bar that says its value in words) and the line edits (their text read whole).
// Safe to call more than once; the widgets call it as they are made.
void installWidgetAccessibility();
