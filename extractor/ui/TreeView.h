// A tree view: nodes with text, images and a state index, a selection that a
// handler may veto, and custom drawing that can show a node in bold. A node
// may promise children it makes only when it is first expanded, and with
// check boxes each node shows unchecked, checked or partly checked (what a
// click means is the handler's to say).
// Publishes Hint, Font and Items (the nodes, not a string list).
#pragma once

#include "ui/Control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class TImageList;
class TTreeView;

enum class TCheckState { Unchecked, Checked, Partial };

class TTreeNode {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    // -1 for none. The program uses it only to mark nodes.
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int index);
    bool Expanded() const { return expanded_; }
    // Shows an expand button before the children exist: OnExpanding makes them.
    bool HasChildren() const { return hasChildren_ || !children_.empty(); }
    void SetHasChildren(bool value);
    TCheckState CheckState() const { return checkState_; }
    void SetCheckState(TCheckState state);
    void Expand();
    void Collapse();
    std::intptr_t Data() const { return data_; }
    void SetData(std::intptr_t data) { data_ = data; }

    TTreeNode* Parent() const { return parent_; }
    int Level() const;
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode& Item(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    // Index over all nodes of the tree, each parent before its children.
    int AbsoluteIndex() const;
    bool Selected() const;

    // The backend's handle of the node on screen.
    void* PeerData() const { return peerData_; }
    void SetPeerData(void* data) { peerData_ = data; }

private:
    friend class TTreeNodes;
    friend class TTreeView;
    TTreeNode(TTreeView& tree, TTreeNode* parent) : tree_(tree), parent_(parent) {}
    void Changed();
    TTreeView& tree_;
    TTreeNode* parent_;
    std::vector<std::unique_ptr<TTreeNode>> children_;
    std::string text_;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    int stateIndex_ = -1;
    bool expanded_ = false;
    bool hasChildren_ = false;
    bool shown_ = true;  // false while AddChild prepares it
    TCheckState checkState_ = TCheckState::Unchecked;
    std::intptr_t data_ = 0;
    void* peerData_ = nullptr;
};

class TTreeNodes {
public:
    // All nodes of the tree.
    int Count() const;
    // The node at an absolute index, or null.
    TTreeNode* Item(int absoluteIndex) const;
    int TopCount() const { return static_cast<int>(roots_.size()); }
    TTreeNode& Top(int index) const { return *roots_.at(static_cast<std::size_t>(index)); }
    // A new last top-level node.
    TTreeNode& Add(std::string text);
    // A new last child of parent (a top-level node when parent is null).
    TTreeNode& AddChild(TTreeNode* parent, std::string text);
    // The same, given its other properties by prepare before the screen
    // shows it (one change on screen instead of one per property).
    TTreeNode& AddChild(TTreeNode* parent, std::string text, const std::function<void(TTreeNode&)>& prepare);
    void Delete(TTreeNode& node);
    void Clear();
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

private:
    friend class TTreeView;
    friend class TTreeNode;
    explicit TTreeNodes(TTreeView& tree) : tree_(tree) {}
    TTreeView& tree_;
    std::vector<std::unique_ptr<TTreeNode>> roots_;
    int updateCount_ = 0;
};

// What custom drawing may change about a node.
struct TTreeNodeStyle {
    bool bold = false;
};

class TTreeView : public TControl {
public:
    TTreeView(Component* owner, std::string name);
    ~TTreeView() override;

    TTreeNodes& Items() { return items_; }
    const TTreeNodes& Items() const { return items_; }

    TTreeNode* Selected() const { return selected_; }
    // Moves the selection unless OnChanging refuses; true when the node is selected afterwards.
    bool SetSelected(TTreeNode* node);
    // Asked before the selection moves to node; false keeps it where it was.
    std::function<bool(TTreeNode* node)> OnChanging;
    std::function<void(TTreeNode* node)> OnChange;
    // Asked while each node is drawn.
    std::function<void(const TTreeNode& node, TTreeNodeStyle& style)> OnCustomDrawItem;
    TTreeNodeStyle StyleOf(const TTreeNode& node) const;
    // Asked before a node without children but with HasChildren expands.
    std::function<void(TTreeNode& node)> OnExpanding;
    // The user clicked a node's check box or pressed Space on it.
    std::function<void(TTreeNode& node)> OnCheckClick;
    bool CheckBoxes() const { return checkBoxes_; }
    void SetCheckBoxes(bool value);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);
    int Indent() const { return indent_; }
    void SetIndent(int indent);
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);

    // The user moves the selection on screen: asks OnChanging (true: allowed),
    // then is told of the move.
    bool PeerCanChange(TTreeNode* node);
    void PeerSelected(TTreeNode* node);
    void PeerExpanded(TTreeNode& node, bool expanded) { node.expanded_ = expanded; }
    // A node is about to expand: its promised children are made.
    void PeerExpanding(TTreeNode& node);
    void PeerCheckClicked(TTreeNode& node) {
        if (OnCheckClick) OnCheckClick(node);
    }

    void Notify(Aspect aspect, const void* subject) const { Changed(aspect, subject); }
    void NodeGoing(TTreeNode& node);

protected:
    TSize DefaultClientSize() const override;

private:
    friend class TTreeNodes;
    TTreeNodes items_;
    TTreeNode* selected_ = nullptr;
    bool readOnly_ = false;
    bool hideSelection_ = true;
    bool checkBoxes_ = false;
    int indent_ = 19;
    TImageList* images_ = nullptr;
};

}  // namespace ui
