/*
 * Actions, their lists and their bound clients point at each other through raw pointers and
 * vectors kept on both sides. Each setter or destructor removes the object from the other side's
 * vector or clears the other side's back pointer. A change of an action's state reaches its
 * clients in StateChanging, before it is stored, and each client uses Follow to take only the
 * values it had not overridden.
 */
#include "ui/Actions.h"

#include <algorithm>

namespace ui {
namespace {

template <typename T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <typename T>
void FollowValue(T& own, const T& from, const T& to, ActionProperty property, ActionProperties& changed) {
    // If a client's caption "Open" equals the action's old "Open" and the action moves to "Open
    // file", the client takes the new caption. A client captioned "Load" keeps "Load".
    if (from == to || own != from) return;
    own = to;
    changed |= property;
}

}  // namespace

// --- ActionState ---

ActionProperties ActionState::Follow(const ActionState& from, const ActionState& to) {
    ActionProperties changed = 0;
    FollowValue(caption, from.caption, to.caption, apCaption, changed);
    FollowValue(hint, from.hint, to.hint, apHint, changed);
    FollowValue(enabled, from.enabled, to.enabled, apEnabled, changed);
    FollowValue(visible, from.visible, to.visible, apVisible, changed);
    FollowValue(checked, from.checked, to.checked, apChecked, changed);
    FollowValue(shortCut, from.shortCut, to.shortCut, apShortCut, changed);
    return changed;
}

// --- ActionClient ---

ActionClient::~ActionClient() {
    // Without this the action would later call a destroyed client.
    if (action_) Erase(action_->clients_, this);
}

void ActionClient::SetAction(TAction* action) {
    // Rebinding the same action would otherwise add a duplicate entry to clients_ and repeat a
    // full refresh.
    if (action_ == action) return;
    if (action_) Erase(action_->clients_, this);
    action_ = action;
    if (action_) {
        action_->clients_.push_back(this);
        // Binding overwrites every property the client shows with the action's values.
        ShowLinked(action_->State(), apAll);
    }
}

void ActionClient::ActionChanged(const ActionState& from, const ActionState& to) {
    // The client's current values are the start, and only the properties that followed are shown
    // again.
    ActionState own = LinkedState();
    if (const ActionProperties changed = own.Follow(from, to)) ShowLinked(own, changed);
}

// --- TActionList ---

TActionList::TActionList(Component* owner, std::string name)
    : Component(owner, std::move(name), {"TActionList", "TCustomActionList"}) {}

TActionList::~TActionList() {
    // Clearing the back pointers keeps a later SetActionList or destructor of an action from
    // touching the freed list.
    for (TAction* action : actions_) action->list_ = nullptr;
}

// --- TAction ---

TAction::TAction(Component* owner, std::string name)
    : Component(owner, std::move(name), {"TAction", "TCustomAction", "TContainedAction", "TBasicAction"}) {
    PublishString("Caption", [this] { return Caption(); }, [this](const std::string& v) { SetCaption(v); });
    PublishString("Hint", [this] { return Hint(); }, [this](const std::string& v) { SetHint(v); });
}

TAction::~TAction() {
    SetActionList(nullptr);
    // Clients still bound keep no pointer to the destroyed action.
    for (ActionClient* client : clients_) client->action_ = nullptr;
}

void TAction::SetActionList(TActionList* list) {
    if (list_ == list) return;
    if (list_) Erase(list_->actions_, this);
    list_ = list;
    if (list_) list_->actions_.push_back(this);
}

// The clients hear of a change before it is stored, so that whatever they do
// meanwhile still sees the old value. A client may unbind itself meanwhile, so
// the loop works on a copy.
void TAction::StateChanging(const ActionState& next, ActionProperty) {
    // State() still holds the old values here, because Change stores the new value only after this
    // call.
    for (ActionClient* c : std::vector<ActionClient*>(clients_)) c->ActionChanged(State(), next);
}

bool TAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(*this);
    return true;
}

bool TAction::Execute() {
    // The update rule runs first, so the enabled check sees the current state. A disabled action,
    // or one without a handler, returns false.
    Update();
    if (!Enabled() || !OnExecute) return false;
    OnExecute(*this);
    return true;
}

}  // namespace ui
