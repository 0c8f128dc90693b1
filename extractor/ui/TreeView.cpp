/*
 * Keeps a tree of nodes, each owned through unique_ptr by its parent or by the top-level list in
 * the node collection; the view holds the selection, the options and the handlers. Node setters
 * report an item change only once the node is shown, so a node filled in inside AddChild reaches
 * the screen as one addition. Absolute indices, in pre-order, are computed on demand by counting
 * subtrees. Expanding lets OnExpanding make promised children first, OnChanging may veto a
 * selection change, and deleting or clearing nodes drops a selection inside the removed part
 * before the nodes are freed.
 */
#include "ui/TreeView.h"

#include "ui/ImageList.h"

#include <algorithm>

namespace ui {
namespace {

int CountWithDescendants(const TTreeNode& node) {
    int n = 1;
    // Counts the node plus all its descendants. The cost grows with the subtree size, and the
    // index lookups below repeat it.
    for (int i = 0; i < node.Count(); ++i) n += CountWithDescendants(node.Item(i));
    return n;
}

}  // namespace

// --- TTreeNode ---

void TTreeNode::Changed() {
    // Nothing is reported while AddChild's prepare step runs.
    if (shown_) tree_.Notify(Aspect::ItemChanged, this);
}

void TTreeNode::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    Changed();
}

void TTreeNode::SetImageIndex(int index) {
    if (imageIndex_ == index) return;
    imageIndex_ = index;
    Changed();
}

void TTreeNode::SetSelectedIndex(int index) {
    if (selectedIndex_ == index) return;
    selectedIndex_ = index;
    Changed();
}

void TTreeNode::SetStateIndex(int index) {
    if (stateIndex_ == index) return;
    stateIndex_ = index;
    Changed();
}

void TTreeNode::SetHasChildren(bool value) {
    if (hasChildren_ == value) return;
    hasChildren_ = value;
    Changed();
}

void TTreeNode::SetCheckState(TCheckState state) {
    if (checkState_ == state) return;
    checkState_ = state;
    Changed();
}

void TTreeNode::Expand() {
    if (expanded_) return;
    // OnExpanding gets the chance to make children first. If there are still none, the node stays
    // collapsed and nothing is reported.
    tree_.PeerExpanding(*this);
    if (children_.empty()) return;
    expanded_ = true;
    tree_.Notify(Aspect::Expanded, this);
}

void TTreeNode::Collapse() {
    if (!expanded_) return;
    expanded_ = false;
    tree_.Notify(Aspect::Expanded, this);
}

int TTreeNode::Level() const {
    int level = 0;
    // Top-level nodes are at level 0.
    for (const TTreeNode* p = parent_; p; p = p->parent_) ++level;
    return level;
}

int TTreeNode::AbsoluteIndex() const {
    // Nodes before this one: earlier siblings with their descendants, then the
    // same for each ancestor, plus the ancestors themselves.
    int index = 0;
    const TTreeNode* node = this;
    while (node) {
        // For example, with top-level nodes A (children A1 and A2) and B, node B gets 3 from A's
        // subtree. Node A2 gets 1 for A1 plus 1 for A, which is 2.
        const auto& siblings = node->parent_ ? node->parent_->children_ : tree_.Items().roots_;
        for (const auto& sibling : siblings) {
            if (sibling.get() == node) break;
            index += CountWithDescendants(*sibling);
        }
        if (node->parent_) ++index;
        node = node->parent_;
    }
    return index;
}

bool TTreeNode::Selected() const { return tree_.Selected() == this; }

// --- TTreeNodes ---

int TTreeNodes::Count() const {
    int n = 0;
    for (const auto& root : roots_) n += CountWithDescendants(*root);
    return n;
}

// For example, in the tree above, Item(2) sees A's size 3 as more than 2, so it descends with 1
// left. A1 has size 1, which leaves 0, so A2 is returned. Any index of Count() or more yields
// null.
TTreeNode* TTreeNodes::Item(int absoluteIndex) const {
    if (absoluteIndex < 0) return nullptr;
    int remaining = absoluteIndex;
    const std::vector<std::unique_ptr<TTreeNode>>* level = &roots_;
    for (;;) {
        bool descended = false;
        for (const auto& node : *level) {
            if (remaining == 0) return node.get();
            const int size = CountWithDescendants(*node);
            if (remaining < size) {
                --remaining;  // skip the node itself, look among its children
                level = &node->children_;
                descended = true;
                break;
            }
            remaining -= size;
        }
        // The index ran past the last node of the current level.
        if (!descended) return nullptr;
    }
}

TTreeNode& TTreeNodes::Add(std::string text) { return AddChild(nullptr, std::move(text)); }

TTreeNode& TTreeNodes::AddChild(TTreeNode* parent, std::string text) { return AddChild(parent, std::move(text), {}); }

TTreeNode& TTreeNodes::AddChild(TTreeNode* parent, std::string text, const std::function<void(TTreeNode&)>& prepare) {
    auto& siblings = parent ? parent->children_ : roots_;
    // The node constructor is private to this friend class, so std::make_unique cannot call it;
    // that is why new is used here.
    siblings.push_back(std::unique_ptr<TTreeNode>(new TTreeNode(tree_, parent)));
    TTreeNode& node = *siblings.back();
    node.text_ = std::move(text);
    if (prepare) {
        // With shown_ false, the setters called in prepare send no item changes.
        node.shown_ = false;
        prepare(node);
        node.shown_ = true;
    }
    // The addition is reported after prepare, so the screen sees the finished node.
    tree_.Notify(Aspect::ItemAdded, &node);
    return node;
}

void TTreeNodes::Delete(TTreeNode& node) {
    // The order is: drop a selection inside the subtree, tell the screen, then erase. Erasing
    // destroys the node and all its descendants, so references to any of them are dead afterwards.
    tree_.NodeGoing(node);
    tree_.Notify(Aspect::ItemRemoved, &node);
    auto& siblings = node.parent_ ? node.parent_->children_ : roots_;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(), [&](const auto& n) { return n.get() == &node; }));
}

// The screen lets go of the nodes before they go.
void TTreeNodes::Clear() {
    // The selection is dropped without calling OnChange, before the screen is told and the nodes
    // are freed.
    tree_.selected_ = nullptr;
    tree_.Notify(Aspect::ItemsCleared, nullptr);
    roots_.clear();
}

void TTreeNodes::BeginUpdate() {
    // Update calls nest; only the outermost BeginUpdate and EndUpdate pair is reported.
    if (updateCount_++ == 0) tree_.Notify(Aspect::BeginUpdate, nullptr);
}

void TTreeNodes::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) tree_.Notify(Aspect::EndUpdate, nullptr);
}

// --- TTreeView ---

TTreeView::TTreeView(Component* owner, std::string name)
    : TControl(owner, std::move(name), {"TTreeView", "TCustomTreeView", "TWinControl", "TControl"}), items_(*this) {
    PublishHint();
    PublishFontProperty();
    PublishObject("Items", &items_);
    SetTabStop(true);
}

TTreeView::~TTreeView() {
    DestroyControl();
    if (images_) images_->RemoveLink(this);
}

bool TTreeView::SetSelected(TTreeNode* node) {
    // Selecting the current node again returns true without asking OnChanging.
    if (node == selected_) return true;
    if (!PeerCanChange(node)) return false;
    selected_ = node;
    // The programmatic path tells the screen, while PeerSelected skips this because the screen
    // already shows the move. Both call OnChange.
    Changed(Aspect::Selection, node);
    if (OnChange) OnChange(node);
    return true;
}

bool TTreeView::PeerCanChange(TTreeNode* node) { return !OnChanging || OnChanging(node); }

void TTreeView::PeerSelected(TTreeNode* node) {
    if (node == selected_) return;
    selected_ = node;
    if (OnChange) OnChange(node);
}

void TTreeView::NodeGoing(TTreeNode& node) {
    // Walking up from the selection finds whether the going node is the selection itself or one of
    // its ancestors.
    for (TTreeNode* p = selected_; p; p = p->Parent()) {
        if (p == &node) {
            selected_ = nullptr;
            break;
        }
    }
}

void TTreeView::PeerExpanding(TTreeNode& node) {
    // The handler is asked only while promised children are not yet made. Once the node has
    // children, expanding no longer asks.
    if (node.children_.empty() && node.hasChildren_ && OnExpanding) OnExpanding(node);
}

void TTreeView::SetCheckBoxes(bool value) {
    if (checkBoxes_ == value) return;
    checkBoxes_ = value;
    Changed(Aspect::Options);
}

TTreeNodeStyle TTreeView::StyleOf(const TTreeNode& node) const {
    TTreeNodeStyle style;
    // A node is drawn plain unless the handler sets bold.
    if (OnCustomDrawItem) OnCustomDrawItem(node, style);
    return style;
}

void TTreeView::SetReadOnly(bool value) {
    if (readOnly_ == value) return;
    readOnly_ = value;
    Changed(Aspect::Options);
}

void TTreeView::SetHideSelection(bool value) {
    if (hideSelection_ == value) return;
    hideSelection_ = value;
    Changed(Aspect::Options);
}

void TTreeView::SetIndent(int indent) {
    if (indent_ == indent) return;
    indent_ = indent;
    Changed(Aspect::Options);
}

void TTreeView::SetImages(TImageList* images) {
    if (images_ == images) return;
    // The old list is unlinked before the new one is linked.
    if (images_) images_->RemoveLink(this);
    images_ = images;
    if (images_) {
        images_->AddLink(this, {[this] { Changed(Aspect::Images); },
                                [this] {
                                    // After this callback runs, the view neither uses that list
                                    // nor unlinks from it again, including in the destructor.
                                    images_ = nullptr;
                                    Changed(Aspect::Images);
                                }});
    }
    Changed(Aspect::Images);
}

// The client area is 4 pixels smaller than the bounds in each direction and never negative; for
// example, 100 by 50 gives 96 by 46.
TSize TTreeView::DefaultClientSize() const { return {std::max(0, Width() - 4), std::max(0, Height() - 4)}; }

}  // namespace ui
