/*
 * Converts sizes between pixel densities and applies the conversion to a built form. ScaleForm
 * records every control's bounds first, lets the caller resize the form, and then writes the
 * recorded bounds back scaled, so any moves caused by the resize are overwritten. Fixed-width list
 * columns, positive tree indents and the form's minimum size scale too. The minimum is treated as
 * an outer size whose frame is taken at each density. ScaleNewForm runs ScaleForm once, from the
 * design density to the backend's.
 */
#include "ui/Scaling.h"

#include <utility>
#include <vector>

#include "ui/Application.h"
#include "ui/Backend.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/TreeView.h"

namespace ui {
namespace {

// Every control below the form, parents before their children, with its bounds.
void CollectBounds(const TControl& parent, std::vector<std::pair<TControl*, TRect>>& out) {
    for (TControl* child : parent.Controls()) {
        // Bounds are captured before resizeForm runs, so the scaled values start from the
        // unresized layout.
        out.emplace_back(child, child->BoundsRect());
        CollectBounds(*child, out);
    }
}

void ScaleOwnSizes(TControl& control, int to, int from) {
    if (auto* list = dynamic_cast<TListView*>(&control)) {
        for (int i = 0; i < list->Columns().Count(); ++i) {
            TListColumn& column = list->Columns()[i];
            if (!column.AutoSize()) column.SetWidth(ScaleBy(column.Width(), to, from));
        }
    } else if (auto* tree = dynamic_cast<TTreeView*>(&control)) {
        // An indent of zero or below is left as it is.
        if (tree->Indent() > 0) tree->SetIndent(ScaleBy(tree->Indent(), to, from));
    }
}

// An outer size from one density to another: the client area scales, the
// frame is the system's at each density.
TSize ScaleOuterSize(const TForm& form, TSize outer, int to, int from) {
    const TSize fromFrame = form.FrameAt(from);
    const TSize toFrame = form.FrameAt(to);
    // For example, an outer width of 400 with a 16-pixel frame at 96 and a 20-pixel frame at 144
    // gives a client of 384, scaled to 576, for an outer width of 596.
    const TSize client = ScaleBy(TSize{outer.Width - fromFrame.Width, outer.Height - fromFrame.Height}, to, from);
    // A zero (unset) minimum dimension stays zero instead of becoming the frame size.
    return {outer.Width > 0 ? client.Width + toFrame.Width : 0, outer.Height > 0 ? client.Height + toFrame.Height : 0};
}

}  // namespace

int ScaleBy(int value, int to, int from) {
    // The product is taken in 64 bits so that value times to cannot overflow int.
    const long long scaled = static_cast<long long>(value) * to;
    const long long half = from / 2;
    // Rounds half away from zero: 5 from 2 to 3 gives 15 + 1 over 2, which is 8, and -5 gives -8.
    // ScaleForm calls it only with a positive from.
    return static_cast<int>(scaled >= 0 ? (scaled + half) / from : (scaled - half) / from);
}

TRect ScaleBy(const TRect& rect, int to, int from) {
    return {ScaleBy(rect.Left, to, from), ScaleBy(rect.Top, to, from), ScaleBy(rect.Width, to, from),
            ScaleBy(rect.Height, to, from)};
}

TSize ScaleBy(TSize size, int to, int from) { return {ScaleBy(size.Width, to, from), ScaleBy(size.Height, to, from)}; }

void ScaleForm(TForm& form, int to, int from, const std::function<void()>& resizeForm) {
    // Equal densities or a non-positive density leave the form untouched.
    if (to == from || to <= 0 || from <= 0) return;
    std::vector<std::pair<TControl*, TRect>> controls;
    CollectBounds(form, controls);
    resizeForm();
    for (auto& [control, bounds] : controls) {
        control->SetBounds(ScaleBy(bounds, to, from));
        ScaleOwnSizes(*control, to, from);
    }
    form.SetMinSize(ScaleOuterSize(form, form.MinSize(), to, from));
}

void ScaleNewForm(TForm& form) {
    const int dpi = form.App().GetBackend().PixelsPerInch();
    ScaleForm(form, dpi, kDesignPixelsPerInch,
              [&] { form.SetClientSize(ScaleBy(form.ClientSize(), dpi, kDesignPixelsPerInch)); });
}

}  // namespace ui
