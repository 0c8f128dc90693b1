/*
 * Holds a progress bar's maximum, position and state. Each setter returns early when nothing
 * changes and otherwise reports one aspect through Changed: Options for the maximum, Text for the
 * position and Checked for the state.
 */
#include "ui/ProgressBar.h"

#include <algorithm>

namespace ui {

TProgressBar::TProgressBar(Component* owner, std::string name)
    : TControl(owner, std::move(name), {"TProgressBar", "TWinControl", "TControl"}) {
    PublishHint();
}

TProgressBar::~TProgressBar() { DestroyControl(); }

void TProgressBar::SetMax(int max) {
    // A maximum below 1 becomes 1. For example, SetMax(50) with position 80 also pulls the
    // position down to 50.
    max = std::max(max, 1);
    if (max_ == max) return;
    max_ = max;
    position_ = std::min(position_, max_);
    Changed(Aspect::Options);
}

void TProgressBar::SetPosition(int position) {
    position = std::clamp(position, 0, max_);
    if (position_ == position) return;
    position_ = position;
    Changed(Aspect::Text);
}

void TProgressBar::SetState(TProgressState state) {
    if (state_ == state) return;
    state_ = state;
    Changed(Aspect::Checked);
}

}  // namespace ui
