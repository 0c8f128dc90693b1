// A progress bar: a position between 0 and a maximum, drawn in the normal
// colour or, once something went wrong, in the error colour.
// Publishes Hint.
#pragma once

#include "ui/Control.h"

#include <string>

namespace ui {

enum class TProgressState { Normal, Error };

class TProgressBar : public TControl {
public:
    TProgressBar(Component* owner, std::string name);
    ~TProgressBar() override;

    int Max() const { return max_; }
    void SetMax(int max);
    int Position() const { return position_; }
    // Kept between 0 and Max.
    void SetPosition(int position);
    TProgressState State() const { return state_; }
    void SetState(TProgressState state);

private:
    int max_ = 100;
    int position_ = 0;
    TProgressState state_ = TProgressState::Normal;
};

}  // namespace ui
