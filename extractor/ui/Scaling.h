// Display scaling of a built form: designs give sizes in pixels of a 96-DPI
// screen; a backend whose windows have more pixels per inch has every size
// scaled by its factor once at creation and again when the window moves to a
// screen of another density. At a factor of 1 nothing changes.
#pragma once

#include <functional>

#include "ui/Types.h"

namespace ui {

class TForm;

// The pixels per inch designs are written for.
inline constexpr int kDesignPixelsPerInch = 96;

// value * to / from, rounded to the nearest pixel.
int ScaleBy(int value, int to, int from);
TRect ScaleBy(const TRect& rect, int to, int from);
TSize ScaleBy(TSize size, int to, int from);

// Scales the form's controls (positions and sizes), its list columns, tree
// indents and its smallest size from one density to another. resizeForm
// gives the form its new size first; the controls then take their scaled
// places, which anchoring to the resized form must not move again.
void ScaleForm(TForm& form, int to, int from, const std::function<void()>& resizeForm);

// The scaling at creation: the client area and everything in it grow by the
// backend's density over the design's.
void ScaleNewForm(TForm& form);

}  // namespace ui
