/*
 * Implements the window on top of a peer that the backend creates in the constructor; size,
 * message, timer and taskbar calls go through that peer, and most of them do nothing once the
 * destructor has cleared formPeer_. Setters store the value and report the changed aspect through
 * Changed; equal values send nothing. ShowModal blocks input to every other registered form, runs
 * the backend's modal loop and undoes both on any exit. Keyboard handling searches the control
 * tree for default and cancel buttons, and shortcuts go to the main menu before the form's action
 * lists.
 */
#include "ui/Form.h"

#include "ui/Actions.h"
#include "ui/Application.h"
#include "ui/Design.h"
#include "ui/Menus.h"
#include "ui/Scaling.h"
#include "ui/StdControls.h"

#include <algorithm>

namespace ui {
namespace {

// The given class name goes in front of the fixed base chain unless it is "TForm", so a plain form
// lists "TForm" once; "TExtrMainForm" gives a chain of six names.
std::vector<std::string> FormClassChain(std::string className) {
    std::vector<std::string> chain{"TForm", "TCustomForm", "TScrollingWinControl", "TWinControl", "TControl"};
    if (className != chain.front()) chain.insert(chain.begin(), std::move(className));
    return chain;
}

// Depth-first in child order: each child is tested before its own children are searched, so the
// first match in that order wins.
template <typename Match>
TButton* FindButton(const TControl& parent, Match match) {
    for (TControl* child : parent.Controls()) {
        if (auto* button = dynamic_cast<TButton*>(child); button && match(*button)) return button;
        if (TButton* found = FindButton(*child, match)) return found;
    }
    return nullptr;
}

}  // namespace

TForm::TForm(Application& app, Component* owner, std::string name, std::string className)
    : TControl(owner, std::move(name), FormClassChain(std::move(className))), app_(app) {
    PublishCaption();
    PublishHint();
    PublishFontProperty();
    SetParentFont(false);
    SetVisible(false);
    app_.AddForm(*this);
    // The raw pointer is kept for the form-specific peer calls, while ownership passes to the
    // control through SetPeer.
    auto peer = app_.GetBackend().CreateFormPeer(app_, *this);
    formPeer_ = peer.get();
    SetPeer(std::move(peer));
}

TForm::~TForm() {
    // Set first, so that menu callbacks and the menu's removal notification during
    // DestroyComponents report no changes for a form being torn down.
    destroying_ = true;
    if (menu_) menu_->OnChange = nullptr;
    // Owned components may be shown inside this form: they go while it stands.
    DestroyComponents();
    DestroyControl();
    // From here on Post, Perform, timers, taskbar progress and SetAcceptFiles do nothing.
    formPeer_ = nullptr;
    app_.RemoveForm(*this);
}

void TForm::Build(const FormDesign& design) { BuildForm(*this, design); }

// --- Frame and size ---

void TForm::SetBorderStyle(TBorderStyle style) {
    if (borderStyle_ == style) return;
    borderStyle_ = style;
    Changed(Aspect::Options);
}

void TForm::SetBorderIcons(unsigned icons) {
    if (borderIcons_ == icons) return;
    borderIcons_ = icons;
    Changed(Aspect::Options);
}

void TForm::SetClientSize(TSize size) {
    // The peer turns the wanted client size into an outer size for the current frame; the position
    // is kept.
    const TSize outer = formPeer_->OuterSizeFor(size);
    SetBounds({Left(), Top(), outer.Width, outer.Height});
}

void TForm::SetDesignOuterSize(TSize size) {
    // If the frame at 96 DPI were 16×39, a design size of 400×300 gives a client area of 384×261,
    // which SetClientSize then wraps in the current frame.
    const TSize frame = FrameAt(kDesignPixelsPerInch);
    SetClientSize({size.Width - frame.Width, size.Height - frame.Height});
}

TSize TForm::FrameAt(int pixelsPerInch) const { return formPeer_->FrameAt(pixelsPerInch); }

// The old menu loses its callback and free notification before the new one is hooked, so it can no
// longer call into this form; FreeNotification lets Notification clear menu_ when the menu is
// destroyed.
void TForm::SetMenu(TMainMenu* menu) {
    if (menu_ == menu) return;
    if (menu_) {
        menu_->OnChange = nullptr;
        RemoveFreeNotification(menu_);
    }
    menu_ = menu;
    if (menu_) {
        FreeNotification(menu_);
        menu_->OnChange = [this](TMenuItem* item, bool structure) { MenuChanged(item, structure); };
    }
    Changed(Aspect::Menu);
}

void TForm::MenuChanged(TMenuItem* item, bool structure) {
    if (destroying_) return;
    // A structural change reports the whole menu; otherwise only the changed item is reported.
    Changed(structure ? Aspect::Menu : Aspect::MenuItem, item);
}

void TForm::Notification(Component* component, TOperation operation) {
    TControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == menu_) {
        menu_ = nullptr;
        if (!destroying_) Changed(Aspect::Menu);
    }
}

// --- Showing and closing ---

void TForm::PlaceForShow() {
    // A designed position keeps the bounds as they are.
    if (position_ == TPosition::poDesigned) return;
    TRect area = app_.GetBackend().WorkArea();
    if (position_ == TPosition::poOwnerFormCenter) {
        // Only a visible owning form is centred on; otherwise the work area is used.
        if (auto* owner = dynamic_cast<TForm*>(Owner()); owner && owner->Visible()) area = owner->BoundsRect();
    }
    // Integer centring: a 1920×1040 area at 0,0 and a 400×300 form give left 760, top 370.
    SetBounds({area.Left + (area.Width - Width()) / 2, area.Top + (area.Height - Height()) / 2, Width(), Height()});
}

void TForm::Show() {
    if (Visible()) return;
    PlaceForShow();
    SetVisible(true);
    if (OnShow) OnShow();
}

void TForm::Hide() { SetVisible(false); }

int TForm::ShowModal() {
    // Already modal or already visible both throw, before any state is touched.
    if (modal_ || Visible()) throw std::logic_error("form " + Name() + " cannot be shown modally: it is showing");
    // Undoes the modal state however the loop ends. Only the forms blocked
    // here are given their input back, and only those that still exist.
    struct ModalState {
        TForm& form;
        std::vector<TForm*> blocked;
        explicit ModalState(TForm& f) : form(f) {
            form.modal_ = true;
            form.modalResult_ = mrNone;
            // BlockInput counts, so a form already blocked by an outer modal form is blocked once
            // more and stays blocked when this one ends.
            for (TForm* other : form.app_.Forms()) {
                if (other == &form) continue;
                other->BlockInput(true);
                blocked.push_back(other);
            }
        }
        ~ModalState() {
            // The others take input again before this one hides, so that the
            // system activates the window below it.
            const auto& alive = form.app_.Forms();
            for (TForm* other : blocked) {
                if (std::find(alive.begin(), alive.end(), other) != alive.end()) other->BlockInput(false);
            }
            form.Hide();
            form.modal_ = false;
        }
    };
    int result;
    {
        // The scope makes the destructor run before the result is stored, including when RunModal
        // throws.
        ModalState state(*this);
        Show();
        result = app_.GetBackend().RunModal(app_, *this);
    }
    // A loop that ends without a result counts as cancelled.
    if (result == mrNone) result = mrCancel;
    modalResult_ = result;
    return result;
}

void TForm::Close() {
    // A modal form only records mrCancel here: neither OnCloseQuery nor OnClose runs, and
    // ShowModal's cleanup hides it.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    // OnCloseQuery returning false vetoes; OnClose may then change the default caHide to caNone.
    if (OnCloseQuery && !OnCloseQuery()) return;
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) OnClose(action);
    if (action == TCloseAction::caNone) return;
    Hide();
    if (app_.MainForm() == this) app_.Terminate();
}

void TForm::BlockInput(bool block) {
    // A counter rather than a flag, so nested modal forms each undo only their own block;
    // AcceptsInput needs it at zero.
    inputBlocks_ += block ? 1 : -1;
    Changed(Aspect::Enabled);
}

// --- Keyboard ---

void TForm::SetActiveControl(TControl* control) { activeControl_ = control; }

TButton* TForm::DefaultButton() const {
    return FindButton(*this, [](const TButton& b) { return b.Default(); });
}

TButton* TForm::CancelButton() const {
    return FindButton(*this, [](const TButton& b) { return b.Cancel(); });
}

bool TForm::DialogKey(unsigned key) {
    TButton* button = nullptr;
    if (key == vk::Return) {
        button = dynamic_cast<TButton*>(activeControl_);
        if (!button) button = DefaultButton();
    } else if (key == vk::Escape) {
        button = CancelButton();
    }
    // A button that is found but disabled or hidden still uses up the key, without a click.
    if (!button) return false;
    if (button->Enabled() && button->Visible()) button->Click();
    return true;
}

bool TForm::IsShortCut(TShortCut shortCut) {
    // scNone never matches, so items and actions without a shortcut are never run.
    if (shortCut == scNone) return false;
    if (menu_) {
        if (TMenuItem* item = menu_->FindShortCut(shortCut)) {
            item->Click();
            return true;
        }
    }
    // Only the first action whose shortcut matches runs, and its Execute result is returned.
    for (Component* component : std::vector<Component*>(Components())) {
        auto* list = dynamic_cast<TActionList*>(component);
        if (!list) continue;
        for (TAction* action : list->Actions()) {
            if (action->ShortCut() == shortCut) return action->Execute();
        }
    }
    return false;
}

// --- Actions ---

void TForm::UpdateActions() {
    // Looping over copies keeps the iteration valid if an Update adds or removes components or
    // actions.
    for (Component* component : std::vector<Component*>(Components())) {
        if (auto* list = dynamic_cast<TActionList*>(component)) {
            for (TAction* action : std::vector<TAction*>(list->Actions())) action->Update();
        }
    }
}

// --- Messages ---

void TForm::SetMessageHandler(unsigned message, std::function<void(TMessage&)> handler) {
    // An empty handler removes the entry, so Dispatch returns false for that number again.
    if (handler) {
        handlers_[message] = std::move(handler);
    } else {
        handlers_.erase(message);
    }
}

void TForm::Post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (formPeer_) formPeer_->Post(TMessage{message, wParam, lParam, 0});
}

std::intptr_t TForm::Perform(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    TMessage m{message, wParam, lParam, 0};
    return formPeer_ ? formPeer_->Send(m) : 0;
}

bool TForm::Dispatch(TMessage& message) {
    const auto it = handlers_.find(message.Msg);
    if (it == handlers_.end()) return false;
    // The handler may replace itself; keep it alive while it runs.
    const auto handler = it->second;
    handler(message);
    return true;
}

void TForm::DefaultHandler(TMessage& message) {
    // Only close requests have default handling, and they go through Close so the close rules
    // apply.
    if (message.Msg == msg::Close) Close();
}

void TForm::SetAcceptFiles(bool accept) {
    acceptFiles_ = accept;
    if (formPeer_) formPeer_->AcceptFiles(accept);
}

void TForm::SetTimer(unsigned id, unsigned milliseconds) {
    if (formPeer_) formPeer_->SetTimer(id, milliseconds);
}

void TForm::KillTimer(unsigned id) {
    if (formPeer_) formPeer_->KillTimer(id);
}

void TForm::ShowTaskbarProgress(TTaskbarProgress state, std::uint64_t done, std::uint64_t total) {
    if (formPeer_) formPeer_->ShowTaskbarProgress(state, done, total);
}

void TForm::ControlRemoved(TControl* control) {
    // Clearing the pointer keeps DialogKey from casting a removed control.
    if (activeControl_ == control) activeControl_ = nullptr;
}

}  // namespace ui
