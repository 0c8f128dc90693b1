/*
 * Mirrors a TTreeView in a native tree-view control and carries the control's notifications back
 * to the component. The constructor builds the whole tree once; after that UpdateOwn keeps the
 * control in step with each change the component reports. Each native item keeps its TTreeNode
 * pointer in lParam, and each node keeps its HTREEITEM as peer data, so either side can find the
 * other. The updating_ flag is raised while this code changes the control itself, so the selection
 * notifications it causes are not passed back. Custom draw asks the component for each node's
 * style and draws bold items with a font made on demand.
 */
#include "ui/win32/TreeViewWindow.h"

#include "ui/ImageList.h"
#include "ui/win32/CheckImages.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/WindowPeer.h"

namespace ui::win32 {
namespace {

// Reads the item handle that Insert stored in the node; a null node gives null, which
// TVM_SELECTITEM takes as no selection.
HTREEITEM HandleOf(const TTreeNode* node) { return node ? static_cast<HTREEITEM>(node->PeerData()) : nullptr; }

class TreeViewWindow : public ControlWindow {
public:
    explicit TreeViewWindow(TTreeView& tree) : ControlWindow(tree), tree_(tree) {
        Create(WC_TREEVIEWA, Style(), WS_EX_CLIENTEDGE);
        if (!hwnd_) return;
        // Raised while the tree is built, so the selection changes that the inserts and
        // ApplySelection cause are not reported as the user's choices.
        updating_ = true;
        SendMessageA(hwnd_, TVM_SETINDENT, static_cast<WPARAM>(tree_.Indent()), 0);
        ApplyImages();
        // Parents go in before their children, because Insert finds a child's parent through the
        // handle stored in the parent.
        for (int i = 0; i < tree_.Items().TopCount(); ++i) InsertWithChildren(tree_.Items().Top(i));
        ApplySelection();
        updating_ = false;
    }

private:
    // Only TVS_SHOWSELALWAYS and TVS_EDITLABELS depend on the component, which is why
    // Aspect::Options rewrites just those two bits.
    DWORD Style() const {
        DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
        if (!tree_.HideSelection()) style |= TVS_SHOWSELALWAYS;
        if (!tree_.ReadOnly()) style |= TVS_EDITLABELS;
        return style;
    }

    void ApplyImages() {
        TImageList* images = tree_.Images();
        // With no image list, 0 is passed, which removes any normal images from the control.
        SendMessageA(hwnd_, TVM_SETIMAGELIST, TVSIL_NORMAL, static_cast<LPARAM>(images ? images->Handle() : 0));
        // The check images are made the first time check boxes are wanted and then kept; turning
        // check boxes off only detaches the state list.
        if (tree_.CheckBoxes() && !checkImages_) {
            checkImages_ = std::make_unique<CheckImages>(hwnd_, CheckImages::For::TreeView);
        }
        SendMessageA(hwnd_, TVM_SETIMAGELIST, TVSIL_STATE,
                     reinterpret_cast<LPARAM>(tree_.CheckBoxes() ? checkImages_->Handle() : nullptr));
    }

    // The check box, and the expand button of children not made yet.
    void SetStateAndChildren(const TTreeNode& node, TVITEMA& item) const {
        // cChildren comes from HasChildren, not from items already inserted, so a node whose
        // children are not made yet still gets an expand button.
        item.mask |= TVIF_CHILDREN;
        item.cChildren = node.HasChildren() ? 1 : 0;
        if (!tree_.CheckBoxes()) return;
        item.mask |= TVIF_STATE;
        item.stateMask = TVIS_STATEIMAGEMASK;
        const TCheckState state = node.CheckState();
        // INDEXTOSTATEIMAGEMASK moves the index into the state-image bits, and with stateMask
        // limited to those bits the item's other states, such as selection, stay as they are.
        item.state = INDEXTOSTATEIMAGEMASK(state == TCheckState::Checked   ? CheckImages::kChecked
                                           : state == TCheckState::Partial ? CheckImages::kPartial
                                                                           : CheckImages::kUnchecked);
    }

    void Insert(TTreeNode& node) {
        TVINSERTSTRUCTA insert{};
        // A top node goes under TVI_ROOT; a child goes under its parent's handle, so the parent
        // must already be inserted.
        insert.hParent = node.Parent() ? HandleOf(node.Parent()) : TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        insert.item.pszText = const_cast<char*>(node.Text().c_str());
        insert.item.iImage = node.ImageIndex();
        insert.item.iSelectedImage = node.SelectedIndex();
        // The node's address travels with the item and comes back in notifications and in custom
        // draw, where NodeOf and CustomDraw read it.
        insert.item.lParam = reinterpret_cast<LPARAM>(&node);
        SetStateAndChildren(node, insert.item);
        auto item = reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        node.SetPeerData(item);
    }

    void InsertWithChildren(TTreeNode& node) {
        Insert(node);
        for (int i = 0; i < node.Count(); ++i) InsertWithChildren(node.Item(i));
        // The expansion is sent only after all children are in, so it applies to the complete
        // subtree.
        if (node.Expanded()) SendMessageA(hwnd_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(HandleOf(&node)));
    }

    void ApplyNode(const TTreeNode& node) {
        TVITEMA item{};
        // TVIF_PARAM is left out, so the item keeps the node pointer it got when it was inserted.
        item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        item.hItem = HandleOf(&node);
        item.pszText = const_cast<char*>(node.Text().c_str());
        item.iImage = node.ImageIndex();
        item.iSelectedImage = node.SelectedIndex();
        SetStateAndChildren(node, item);
        SendMessageA(hwnd_, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }

    void ApplySelection() {
        SendMessageA(hwnd_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(HandleOf(tree_.Selected())));
    }

    // subject is the node the change is about; the const_cast is needed because Insert writes the
    // item handle into the node.
    void UpdateOwn(Aspect aspect, const void* subject) override {
        auto* node = const_cast<TTreeNode*>(static_cast<const TTreeNode*>(subject));
        switch (aspect) {
            case Aspect::ItemAdded:
                Insert(*node);
                break;
            case Aspect::ItemChanged:
                ApplyNode(*node);
                break;
            case Aspect::ItemRemoved:
                // Deleting an item removes its children from the control as well.
                SendMessageA(hwnd_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(HandleOf(node)));
                break;
            case Aspect::ItemsCleared:
                // TVI_ROOT removes every item in one message.
                SendMessageA(hwnd_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
                break;
            case Aspect::Selection:
                ApplySelection();
                break;
            case Aspect::Expanded:
                // The control follows the node's own flag, so a collapse made by the component
                // also collapses the item.
                SendMessageA(hwnd_, TVM_EXPAND, node->Expanded() ? TVE_EXPAND : TVE_COLLAPSE,
                             reinterpret_cast<LPARAM>(HandleOf(node)));
                break;
            case Aspect::Images:
                ApplyImages();
                break;
            case Aspect::Options:
                SendMessageA(hwnd_, TVM_SETINDENT, static_cast<WPARAM>(tree_.Indent()), 0);
                ApplyImages();
                // Options may change the indent, the check boxes and the style bits, so all three
                // are applied again.
                SetStyleBits(TVS_SHOWSELALWAYS | TVS_EDITLABELS, Style());
                break;
            case Aspect::Font:
                // With the bold font dropped, the next bold item drawn makes a new one from the
                // changed font.
                boldFont_.Reset(nullptr);
                break;
            default:
                break;
        }
    }

    static TTreeNode* NodeOf(const TVITEMA& item) { return reinterpret_cast<TTreeNode*>(item.lParam); }

    // At prepaint this asks for per-item notifications; for each item it selects the bold font
    // when StyleOf says so, and CDRF_NEWFONT tells the control that the font changed.
    LRESULT CustomDraw(NMTVCUSTOMDRAW& draw) {
        switch (draw.nmcd.dwDrawStage) {
            case CDDS_PREPAINT:
                return CDRF_NOTIFYITEMDRAW;
            case CDDS_ITEMPREPAINT: {
                const auto* node = reinterpret_cast<const TTreeNode*>(draw.nmcd.lItemlParam);
                if (!node) return CDRF_DODEFAULT;
                TTreeNodeStyle style;
                Input([&] { style = tree_.StyleOf(*node); });
                if (!style.bold) return CDRF_DODEFAULT;
                // The bold font is made lazily, at the window's DPI, and kept until a Font change
                // resets it.
                if (!boldFont_.Get()) boldFont_.Reset(CreateFontFor(tree_.Font(), true, WindowDpi(hwnd_)));
                SelectObject(draw.nmcd.hdc, boldFont_.Get());
                return CDRF_NEWFONT;
            }
            default:
                return CDRF_DODEFAULT;
        }
    }

    // The A and W notifications differ only in their texts, which are not read here.
    bool OnNotify(NMHDR& header, LRESULT& result) override {
        auto& change = reinterpret_cast<NMTREEVIEWA&>(header);
        switch (header.code) {
            case TVN_SELCHANGINGA:
            case TVN_SELCHANGINGW: {
                // While updating_ is set the change goes through without asking the component,
                // because the component made it.
                if (updating_) return true;
                bool allowed = false;
                Input([&] { allowed = tree_.PeerCanChange(NodeOf(change.itemNew)); });
                // Returning TRUE from TVN_SELCHANGING cancels the change; e.g. if PeerCanChange
                // gives false, the result is TRUE and the old item stays selected.
                result = allowed ? FALSE : TRUE;
                return true;
            }
            case TVN_SELCHANGEDA:
            case TVN_SELCHANGEDW:
                if (!updating_) Input([&] { tree_.PeerSelected(NodeOf(change.itemNew)); });
                return true;
            case TVN_ITEMEXPANDINGA:
            case TVN_ITEMEXPANDINGW:
                // PeerExpanding is called only for an expansion, before the item opens; FALSE lets
                // the control go on and open it.
                if (TTreeNode* node = NodeOf(change.itemNew); node && (change.action & TVE_EXPAND)) {
                    Input([&] { tree_.PeerExpanding(*node); });
                }
                result = FALSE;
                return true;
            case NM_CLICK:
                // A click counts only if it hit a state icon, that is, the check box.
                if (TTreeNode* node = StateIconClicked()) Input([&] { tree_.PeerCheckClicked(*node); });
                return true;
            case TVN_KEYDOWN: {
                const bool space = reinterpret_cast<NMTVKEYDOWN&>(header).wVKey == VK_SPACE;
                // Space on the selected node toggles its check box, just as a click on the box
                // would.
                if (space && tree_.CheckBoxes() && tree_.Selected()) {
                    Input([&] { tree_.PeerCheckClicked(*tree_.Selected()); });
                    result = TRUE;  // no search for a name starting with a space
                }
                return true;
            }
            case TVN_ITEMEXPANDEDA:
            case TVN_ITEMEXPANDEDW:
                // change.action & TVE_EXPAND tells whether the item was opened or closed; e.g. a
                // collapse passes 0.
                if (TTreeNode* node = NodeOf(change.itemNew)) tree_.PeerExpanded(*node, change.action & TVE_EXPAND);
                return true;
            case TVN_BEGINLABELEDITA:
            case TVN_BEGINLABELEDITW:
                // TRUE cancels the label edit, so a read-only tree refuses editing even if
                // TVS_EDITLABELS is still set.
                result = tree_.ReadOnly() ? TRUE : FALSE;
                return true;
            case NM_CUSTOMDRAW:
                result = CustomDraw(reinterpret_cast<NMTVCUSTOMDRAW&>(header));
                return true;
            case NM_DBLCLK:
                Input([&] { tree_.DblClick(); });
                return true;
            default:
                return false;
        }
    }

    // The node whose check box the click that is being told of hit, or null.
    TTreeNode* StateIconClicked() const {
        if (!tree_.CheckBoxes()) return nullptr;
        // NM_CLICK carries no point, so the position of the message being handled is read with
        // GetMessagePos and made relative to the client area.
        const DWORD at = GetMessagePos();
        TVHITTESTINFO hit{};
        // The casts to short keep coordinates negative on screens that lie left of or above the
        // primary one.
        hit.pt = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
        ScreenToClient(hwnd_, &hit.pt);
        auto item = reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        // Both a hit item and the state-icon flag are needed, so a click on the label or the
        // expand button gives null.
        if (!item || !(hit.flags & TVHT_ONITEMSTATEICON)) return nullptr;
        TVITEMA info{};
        info.mask = TVIF_HANDLE | TVIF_PARAM;
        info.hItem = item;
        SendMessageA(hwnd_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
        return NodeOf(info);
    }

    TTreeView& tree_;
    std::unique_ptr<CheckImages> checkImages_;
    // Null until the first bold item is drawn, and again after a Font change.
    FontHandle boldFont_;
};

}  // namespace

// Callers get the tree peer only as a ControlPeer.
std::unique_ptr<ControlPeer> CreateTreeViewWindow(TTreeView& tree) { return std::make_unique<TreeViewWindow>(tree); }

}  // namespace ui::win32
