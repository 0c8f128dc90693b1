/*
 * Keeps each control's state in memory and passes every change to its backend peer through
 * Changed, which does nothing while there is no peer or once the control is being destroyed. Peers
 * are made top-down by CreatePeers, and only once the parent has one. SetParent drops the old peer
 * before moving the control. A resize flows from SetBounds or PeerResized through ChildrenResized
 * to each child's ParentResized, which moves edges by the anchors and calls SetBounds again. A
 * font change goes down to every child whose parentFont_ is still set.
 */
#include "ui/Control.h"

#include "ui/Application.h"
#include "ui/Form.h"

#include <algorithm>
#include <utility>

namespace ui {

TControl::TControl(Component* owner, std::string name, std::vector<std::string> classChain)
    : Component(owner, std::move(name), std::move(classChain)) {
    // Every change to font_ comes through FontChanged, whether it is written directly or copied
    // from the parent by ApplyParentFont.
    font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() { DestroyControl(); }

void TControl::DestroyControl() {
    // The destructor calls DestroyControl after a subclass's destructor has already called it, so
    // the second call must do nothing.
    if (destroyed_) return;
    destroyed_ = true;
    // Child controls go first: their windows live inside ours.
    while (!controls_.empty()) delete controls_.back();
    // The form is told while parent_ is still set, because ParentForm walks up through parent_. A
    // form's ParentForm is the form itself, so it is never told about itself.
    if (TForm* form = ParentForm(); form && form != this) form->ControlRemoved(this);
    peer_.reset();
    if (parent_) {
        auto& siblings = parent_->controls_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

void TControl::SetParent(TControl* parent) {
    if (parent == parent_) return;
    // A control cannot hold itself; that would make parent_ a cycle.
    if (parent == this) return;
    // The old peer belongs to the old parent's window, so it goes even when the control moves
    // between parents on the same form.
    peer_.reset();
    if (parent_) {
        if (TForm* form = ParentForm()) form->ControlRemoved(this);
        auto& siblings = parent_->controls_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (!parent_) return;
    parent_->controls_.push_back(this);
    // Records the parent's current client size as the baseline, so that the next ChildrenResized
    // does not shift the child by an old difference.
    parent_->lastClient_ = parent_->ClientSize();
    if (parentFont_) ApplyParentFont();
    CreatePeers();
}

TForm* TControl::ParentForm() const { return parent_ ? parent_->ParentForm() : nullptr; }

Application* TControl::App() const {
    TForm* form = ParentForm();
    return form ? &form->App() : nullptr;
}

void TControl::CreatePeers() {
    if (destroyed_) return;
    // A peer is made only under a parent that has one. If the backend returns null for this kind,
    // none of its children get peers either.
    if (!peer_ && parent_ && parent_->peer_) {
        if (Application* app = App()) peer_ = app->GetBackend().CreateControlPeer(*this);
    }
    for (TControl* child : controls_) child->CreatePeers();
}

void TControl::Changed(Aspect aspect, const void* subject) const {
    if (peer_ && !destroyed_) peer_->Update(aspect, subject);
}

// --- Geometry ---

void TControl::SetBounds(const TRect& bounds) {
    // Equal bounds return early: no peer update and no child layout.
    if (bounds_ == bounds) return;
    bounds_ = bounds;
    Changed(Aspect::Bounds);
    ChildrenResized();
}

// The peer's client area may change without new bounds (a menu bar added), so
// the children are looked at in any case.
void TControl::PeerResized(const TRect& bounds) {
    bounds_ = bounds;
    ChildrenResized();
}

void TControl::ChildrenResized() {
    const TSize newClient = ClientSize();
    const TSize oldClient = lastClient_;
    lastClient_ = newClient;
    if (newClient == oldClient) return;
    // Each child's SetBounds lays out its own children in turn. The loop walks a copy, so a change
    // to this list during the pass cannot break the iteration.
    for (TControl* child : std::vector<TControl*>(controls_)) child->ParentResized(oldClient, newClient);
}

namespace {

// How far the near and the far edge of a control move when its parent grows
// from oldExtent to newExtent. Half of the growth is taken from the halves of
// the extents, so that many small steps add up to the same place as one.
std::pair<int, int> EdgeMoves(bool nearAnchored, bool farAnchored, bool nearHalf, bool farHalf, int oldExtent,
                              int newExtent) {
    // Example: 101 to 103 gives whole 2 and half 51 - 50 = 1. The halves telescope, so 100 to 101
    // to 102 moves 0 + 1, the same as 100 to 102 in one step. Anchored near only: 0 and 0. Far
    // only: 2 and 2. Both: 0 and 2, which stretches. Neither: 1 and 1.
    const int whole = newExtent - oldExtent;
    const int half = newExtent / 2 - oldExtent / 2;
    const int nearMove = nearAnchored ? 0 : nearHalf ? half : farAnchored ? whole : half;
    const int farMove = farAnchored ? whole : farHalf ? half : nearAnchored ? 0 : half;
    return {nearMove, farMove};
}

}  // namespace

// Keeps the distances to the anchored edges; a control anchored to neither
// edge of a direction keeps its place in the middle of the free space.
void TControl::ParentResized(TSize oldClient, TSize newClient) {
    TRect r = bounds_;
    const auto [leftMove, rightMove] =
        EdgeMoves(anchors_ & akLeft, anchors_ & akRight, false, false, oldClient.Width, newClient.Width);
    const auto [topMove, bottomMove] = EdgeMoves(anchors_ & akTop, anchors_ & akBottom, anchors_ & akTopHalf,
                                                 anchors_ & akBottomHalf, oldClient.Height, newClient.Height);
    r.Left += leftMove;
    // The size is clamped at 0 when the parent shrinks past the control's anchored span.
    r.Width = std::max(0, r.Width + rightMove - leftMove);
    r.Top += topMove;
    r.Height = std::max(0, r.Height + bottomMove - topMove);
    SetBounds(r);
}

TSize TControl::ClientSize() const {
    // Without a live peer, the client size falls back to DefaultClientSize, which by default is
    // the bounds' size.
    if (peer_ && !destroyed_) return peer_->ClientSize();
    return DefaultClientSize();
}

// Nothing is moved now; the new anchors act at the next parent resize.
void TControl::SetAnchors(TAnchors anchors) { anchors_ = anchors; }

// --- State ---

void TControl::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    Changed(Aspect::Visible);
}

void TControl::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Changed(Aspect::Enabled);
}

void TControl::SetCaption(std::string caption) {
    if (text_ == caption) return;
    text_ = std::move(caption);
    Changed(Aspect::Text);
    // Subclasses hear of the new text only after the peer has been told.
    TextChanged();
}

void TControl::SetHint(std::string hint) {
    if (hint_ == hint) return;
    hint_ = std::move(hint);
    Changed(Aspect::Hint);
}

void TControl::SetShowHint(bool show) {
    if (showHint_ == show) return;
    showHint_ = show;
    // The show-hint flag uses the Hint aspect; the peer reads both values.
    Changed(Aspect::Hint);
}

// --- Font ---

void TControl::SetParentFont(bool parentFont) {
    parentFont_ = parentFont;
    // Turning it off keeps the current font; turning it on copies the parent's at once.
    if (parentFont_) ApplyParentFont();
}

void TControl::ApplyParentFont() {
    if (!parent_) return;
    // Assign fires font_.OnChange, and FontChanged would then clear parentFont_. The flag keeps an
    // inherited font from counting as a font set by the control itself.
    applyingParentFont_ = true;
    font_.Assign(parent_->font_);
    applyingParentFont_ = false;
}

void TControl::FontChanged() {
    if (!applyingParentFont_) parentFont_ = false;
    Changed(Aspect::Font);
    for (TControl* child : controls_) {
        // A child's Assign fires its own FontChanged, so the change runs down every level where
        // parentFont_ holds.
        if (child->parentFont_) child->ApplyParentFont();
    }
}

// --- Input ---

void TControl::Click() {
    if (!enabled_) return;  // as on screen: a disabled control takes no clicks
    // OnClick, if set, wins; the bound action runs only when no handler is set.
    if (OnClick) {
        OnClick();
    } else if (TAction* action = Action()) {
        action->Execute();
    }
}

void TControl::DblClick() {
    if (enabled_ && OnDblClick) OnDblClick();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (enabled_ && OnMouseDown) OnMouseDown(button, shift, x, y);
}

void TControl::KeyDown(unsigned& key, TShiftState shift) {
    // key is passed by reference so the caller can see a handler set it to 0.
    if (enabled_ && OnKeyDown) OnKeyDown(key, shift);
}

void TControl::SetFocus() {
    // The active control is recorded even without a peer, so Focused also works on a backend with
    // no peers.
    if (TForm* form = ParentForm(); form && form != this) form->SetActiveControl(this);
    if (peer_) peer_->Focus();
}

bool TControl::Focused() const {
    const TForm* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void TControl::PeerFocused() {
    // Same bookkeeping as SetFocus, without calling the peer's Focus back, because the peer
    // already has focus.
    if (TForm* form = ParentForm(); form && form != this) form->SetActiveControl(this);
}

// --- Published properties ---

void TControl::PublishCaption() {
    PublishString("Caption", [this] { return text_; }, [this](const std::string& v) { SetCaption(v); });
}

void TControl::PublishText() {
    // Caption and Text are two published names for the same text_, so a kind exposes whichever
    // name it uses.
    PublishString("Text", [this] { return text_; }, [this](const std::string& v) { SetCaption(v); });
}

void TControl::PublishHint() {
    PublishString("Hint", [this] { return hint_; }, [this](const std::string& v) { SetHint(v); });
}

void TControl::PublishFontProperty() { PublishFont("Font", &font_); }

// --- Action binding ---

ActionState TControl::LinkedState() const {
    return {.caption = text_, .hint = hint_, .enabled = enabled_, .visible = visible_};
}

void TControl::ShowLinked(const ActionState& state, ActionProperties which) {
    // Only the flagged properties are applied; each setter skips unchanged values, so the peer
    // hears only of real changes.
    if (which & apCaption) SetCaption(state.caption);
    if (which & apHint) SetHint(state.hint);
    if (which & apEnabled) SetEnabled(state.enabled);
    if (which & apVisible) SetVisible(state.visible);
}

}  // namespace ui
