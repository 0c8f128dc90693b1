/*
 * Implements the simple controls' constructors and setters. Each constructor publishes its kind's
 * property names, and focusable kinds become tab stops. Setters return early when the value is
 * unchanged and otherwise report an aspect through Changed. A button passes its modal result to
 * its form before the inherited click runs. Check boxes and radio buttons click when they change
 * checked state, and a radio button that becomes checked unchecks its sibling radio buttons. The
 * memo stores its text as a list of lines and splits text from the peer into that list without
 * reporting the change back.
 */
#include "ui/StdControls.h"

#include "ui/Form.h"

namespace ui {

TGroupBox::TGroupBox(Component* owner, std::string name)
    : TControl(owner, std::move(name), {"TGroupBox", "TCustomGroupBox", "TCustomControl", "TWinControl", "TControl"}) {
    PublishCaption();
    PublishHint();
    PublishFontProperty();
}

// --- TButton ---

TButton::TButton(Component* owner, std::string name)
    : TControl(owner, std::move(name), {"TButton", "TButtonControl", "TWinControl", "TControl"}) {
    PublishCaption();
    PublishHint();
    PublishFontProperty();
    SetTabStop(true);
}

void TButton::SetDefault(bool value) {
    if (default_ == value) return;
    default_ = value;
    // The default flag travels as an options change.
    Changed(Aspect::Options);
}

void TButton::Click() {
    // A disabled button neither sets the modal result nor clicks.
    if (!Enabled()) return;
    if (modalResult_ != mrNone) {
        // The result is set before the inherited click runs. A button with no parent form still
        // clicks.
        if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
    }
    TControl::Click();
}

// --- TCheckBox ---

TCheckBox::TCheckBox(Component* owner, std::string name)
    : TControl(owner, std::move(name), {"TCheckBox", "TCustomCheckBox", "TButtonControl", "TWinControl", "TControl"}) {
    PublishCaption();
    PublishHint();
    PublishFontProperty();
    SetTabStop(true);
}

void TCheckBox::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    Changed(Aspect::Checked);
    // This clicks on unchecking as well as checking, and also for peer toggles, since PeerChecked
    // comes through here.
    Click();
}

// --- TRadioButton ---

void TRadioButton::SetWordWrap(bool wrap) {
    if (wordWrap_ == wrap) return;
    wordWrap_ = wrap;
    Changed(Aspect::Options);
}

TRadioButton::TRadioButton(Component* owner, std::string name)
    : TControl(owner, std::move(name), {"TRadioButton", "TButtonControl", "TWinControl", "TControl"}) {
    PublishCaption();
    PublishHint();
    PublishFontProperty();
    SetTabStop(true);
}

void TRadioButton::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    Changed(Aspect::Checked);
    // Unchecking only reports the change: it neither clicks nor touches siblings. This also ends
    // the recursion from the sibling loop below.
    if (!checked_) return;
    if (TControl* parent = Parent()) {
        // Only radio buttons with the same parent are affected. Those already unchecked return at
        // once from SetChecked.
        for (TControl* sibling : parent->Controls()) {
            if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this) radio->SetChecked(false);
        }
    }
    // The click comes after the siblings are cleared, so any handler sees a single checked button.
    Click();
}

// --- TLabel ---

TLabel::TLabel(Component* owner, std::string name)
    : TControl(owner, std::move(name), {"TLabel", "TCustomLabel", "TGraphicControl", "TControl"}) {
    PublishCaption();
    PublishHint();
    PublishFontProperty();
}

void TLabel::SetAlignment(TAlignment alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    Changed(Aspect::Options);
}

void TLabel::SetWordWrap(bool wrap) {
    if (wordWrap_ == wrap) return;
    wordWrap_ = wrap;
    Changed(Aspect::Options);
}

// --- TEdit ---

TEdit::TEdit(Component* owner, std::string name)
    : TControl(owner, std::move(name), {"TEdit", "TCustomEdit", "TWinControl", "TControl"}) {
    PublishHint();
    PublishFontProperty();
    // The edit publishes Text where other kinds publish Caption; its SetText also goes through
    // SetCaption.
    PublishText();
    SetTabStop(true);
}

void TEdit::SetReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) return;
    readOnly_ = readOnly;
    Changed(Aspect::Options);
}

// --- TMemo ---

TMemo::TMemo(Component* owner, std::string name)
    : TControl(owner, std::move(name), {"TMemo", "TCustomMemo", "TCustomEdit", "TWinControl", "TControl"}) {
    PublishHint();
    PublishFontProperty();
    PublishStrings("Lines", &lines_);
    lines_.OnChange = [this] {
        // While fromPeer_ is set, list changes are not reported, so text the user typed is not
        // sent back to the screen.
        if (!fromPeer_) Changed(Aspect::Text);
    };
    SetTabStop(true);
}

std::string TMemo::Text() const {
    std::string text;
    for (int i = 0; i < lines_.Count(); ++i) {
        // For example, lines "a" and "b" give "a\r\nb". There is no trailing break, and an empty
        // list gives an empty string.
        if (i > 0) text += "\r\n";
        text += lines_[i];
    }
    return text;
}

void TMemo::PeerTextChanged(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    // Using <= means that text ending right after a break still yields a final empty piece. For
    // example, "a\r\nb\n" gives "a", "b" and "", and the empty one is dropped below.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Only a carriage return directly before the line feed is stripped; a lone one elsewhere
        // stays in the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    // An empty text or one ending with a line break has no further line.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    // The flag brackets Assign, so any OnChange call made during it skips Changed.
    fromPeer_ = true;
    lines_.Assign(lines);
    fromPeer_ = false;
}

void TMemo::SetReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) return;
    readOnly_ = readOnly;
    Changed(Aspect::Options);
}

void TMemo::SetWordWrap(bool wrap) {
    if (wordWrap_ == wrap) return;
    wordWrap_ = wrap;
    Changed(Aspect::Options);
}

void TMemo::SetScrollBars(TScrollStyle scrollBars) {
    if (scrollBars_ == scrollBars) return;
    scrollBars_ = scrollBars;
    Changed(Aspect::Options);
}

// --- TImage, TSplitter ---

TImage::TImage(Component* owner, std::string name)
    : TControl(owner, std::move(name), {"TImage", "TGraphicControl", "TControl"}) {
    PublishHint();
}

void TImage::SetPicture(std::string resourceName) {
    if (picture_ == resourceName) return;
    picture_ = std::move(resourceName);
    // The resource name is reported as a picture change.
    Changed(Aspect::Picture);
}

TSplitter::TSplitter(Component* owner, std::string name)
    : TControl(owner, std::move(name), {"TSplitter", "TGraphicControl", "TControl"}) {
    PublishHint();
}

}  // namespace ui
