/*
 * Keeps the menu item tree and its main menu, and sends each change to the menu's OnChange
 * handler. Each item holds non-owning pointers to its children and a pointer back to its parent.
 * Only the root item made by the main menu carries the menu pointer, so any item finds its menu by
 * walking up through its parents. Add, Remove and the item destructor keep the parent and child
 * links matched, and call Changed with a flag telling whether the menu's shape changed.
 * FindShortCut searches the tree for a visible, enabled item with the given shortcut.
 */
#include "ui/Menus.h"

#include <algorithm>

namespace ui {

// --- TMenuItem ---

TMenuItem::TMenuItem(Component* owner, std::string name)
    : Component(owner, std::move(name), {"TMenuItem"}) {
    PublishString("Caption", [this] { return Caption(); }, [this](const std::string& v) { SetCaption(v); });
    PublishString("Hint", [this] { return Hint(); }, [this](const std::string& v) { SetHint(v); });
}

TMenuItem::~TMenuItem() {
    // Children are only unlinked here, not deleted. Clearing their parent_ means that when they
    // are destroyed later they do not call Remove on this item.
    for (TMenuItem* child : items_) child->parent_ = nullptr;
    items_.clear();
    // Leaving the parent means it keeps no pointer to this item. If a menu is still reachable,
    // this reports a structural change to it.
    if (parent_) parent_->Remove(*this);
}

void TMenuItem::Changed(bool structure) {
    // Only items under a live menu's root reach OnChange. Detached subtrees report nothing, and so
    // does every item once the menu's destructor has cleared the root's menu_.
    if (TMainMenu* menu = Menu(); menu && menu->OnChange) menu->OnChange(this, structure);
}

TMainMenu* TMenuItem::Menu() const {
    const TMenuItem* item = this;
    while (item->parent_) item = item->parent_;
    return item->menu_;
}

void TMenuItem::StateChanged(const ActionState& previous, ActionProperty which) {
    switch (which) {
        case apHint:
            return;
        // For example, a caption going from "File" to "-" passes true, while one going from "Open"
        // to "Save" passes false.
        case apCaption:
            // Becoming or ceasing to be a separator changes the menu's shape.
            Changed((previous.caption == "-") != IsSeparator());
            return;
        // Showing or hiding an item changes which entries exist on screen, so it counts as
        // structural.
        case apVisible:
            Changed(true);
            return;
        default:
            Changed(false);
            return;
    }
}

int TMenuItem::IndexOf(const TMenuItem& item) const {
    const auto it = std::find(items_.begin(), items_.end(), &item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Add(TMenuItem& item) {
    // Adding an item moves it: it leaves its old parent first, which reports there. Adding it
    // again to the same parent moves it to the end.
    if (item.parent_) item.parent_->Remove(item);
    item.parent_ = this;
    items_.push_back(&item);
    Changed(true);
}

void TMenuItem::Remove(TMenuItem& item) {
    const auto it = std::find(items_.begin(), items_.end(), &item);
    // Removing an item that is not a child does nothing and reports nothing.
    if (it == items_.end()) return;
    items_.erase(it);
    item.parent_ = nullptr;
    Changed(true);
}

void TMenuItem::Click() {
    if (!Enabled()) return;
    // A set OnClick takes precedence; the bound action runs only when there is no handler.
    if (OnClick) {
        OnClick();
    } else if (TAction* action = Action()) {
        action->Execute();
    }
}

void TMenuItem::ShowLinked(const ActionState& state, ActionProperties which) {
    if (which & apCaption) SetCaption(state.caption);
    if (which & apHint) SetHint(state.hint);
    if (which & apEnabled) SetEnabled(state.enabled);
    if (which & apVisible) SetVisible(state.visible);
    if (which & apChecked) SetChecked(state.checked);
    if (which & apShortCut) SetShortCut(state.shortCut);
}

// --- TMainMenu ---

TMainMenu::TMainMenu(Component* owner, std::string name)
    : Component(owner, std::move(name), {"TMainMenu", "TMenu"}), root_(new TMenuItem(this, "")) {
    root_->menu_ = this;
    PublishObject("Items", root_);
}

TMainMenu::~TMainMenu() {
    OnChange = nullptr;
    // Clearing the root's menu link stops items from reaching this menu or its handler once the
    // menu is gone.
    root_->menu_ = nullptr;
}

TMenuItem* TMainMenu::FindShortCut(TShortCut shortCut) const {
    // Children are checked before their descendants. A hidden or disabled item is not pushed, so
    // nothing below it can match.
    if (shortCut == scNone) return nullptr;
    std::vector<const TMenuItem*> pending{root_};
    while (!pending.empty()) {
        const TMenuItem* item = pending.back();
        pending.pop_back();
        for (int i = item->Count() - 1; i >= 0; --i) {
            TMenuItem& child = item->Item(i);
            if (!child.Visible() || !child.Enabled()) continue;
            if (child.ShortCut() == shortCut) return &child;
            pending.push_back(&child);
        }
    }
    return nullptr;
}

}  // namespace ui
