/*
 * Win32 report-style list view peer of a TListView. The constructor fills styles, images, columns
 * and rows; UpdateOwn then mirrors each model change into the control. OnNotify reports checks,
 * selection, double clicks and label-edit requests back to the list. While updating_ is set,
 * item-change notifications caused by the code itself are not echoed back as user input. Check
 * boxes use a three-image state list from CheckImages, shared with the control.
 */
#include "ui/win32/ListViewWindow.h"

#include "ui/ImageList.h"
#include "ui/win32/CheckImages.h"
#include "ui/win32/WideText.h"
#include "ui/win32/WindowPeer.h"

namespace ui::win32 {
namespace {

class ListViewWindow : public ControlWindow {
public:
    explicit ListViewWindow(TListView& list) : ControlWindow(list), list_(list) {
        Create(WC_LISTVIEWA, Style(), WS_EX_CLIENTEDGE);
        if (!hwnd_) return;
        // Set during the initial fill so that OnItemChanged ignores the notifications the
        // insertions raise.
        updating_ = true;
        ApplyExtendedStyle();
        ApplyImages();
        InsertColumns();
        for (int i = 0; i < list_.Items().Count(); ++i) InsertItem(list_.Items()[i]);
        updating_ = false;
    }

private:
    DWORD Style() const {
        // LVS_SHAREIMAGELISTS keeps the control from destroying image lists set into it, so their
        // owners keep them.
        DWORD style = LVS_REPORT | LVS_SHAREIMAGELISTS;
        if (!list_.MultiSelect()) style |= LVS_SINGLESEL;
        if (!list_.HideSelection()) style |= LVS_SHOWSELALWAYS;
        // Label editing is also refused in OnNotify when the list is read-only.
        if (!list_.ReadOnly()) style |= LVS_EDITLABELS;
        return style;
    }

    void ApplyExtendedStyle() {
        const DWORD style = (list_.RowSelect() ? LVS_EX_FULLROWSELECT : 0) | (list_.CheckBoxes() ? LVS_EX_CHECKBOXES : 0);
        // The wParam mask limits the change to these two bits; turning an option off clears its
        // bit and leaves other extended styles alone.
        SendMessageA(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES, style);
        if (list_.CheckBoxes()) {
            // Three states instead of the view's two; the view shares them
            // (LVS_SHAREIMAGELISTS) and its own pair goes.
            if (!checkImages_) checkImages_ = std::make_unique<CheckImages>(hwnd_, CheckImages::For::ListView);
            auto own = reinterpret_cast<HIMAGELIST>(
                SendMessageA(hwnd_, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(checkImages_->Handle())));
            // Skipped when the old list is already ours, as when options are applied again.
            if (own && own != checkImages_->Handle()) ImageList_Destroy(own);
            // Every row's state image is set again, since the list has just been replaced.
            for (int i = 0; i < list_.Items().Count(); ++i) ApplyCheck(list_.Items()[i]);
        }
    }

    void ApplyImages() {
        TImageList* images = list_.SmallImages();
        // A null handle removes the small image list.
        SendMessageA(hwnd_, LVM_SETIMAGELIST, LVSIL_SMALL, static_cast<LPARAM>(images ? images->Handle() : 0));
    }

    void InsertColumns() {
        // Deleting column 0 until the call fails empties the header before the columns are
        // inserted again.
        while (SendMessageA(hwnd_, LVM_DELETECOLUMN, 0, 0)) {
        }
        for (int i = 0; i < list_.Columns().Count(); ++i) {
            const TListColumn& column = list_.Columns()[i];
            std::wstring caption = Widen(column.Caption());
            LVCOLUMNW info{};
            info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
            info.pszText = caption.data();
            info.cx = column.Width();
            info.iSubItem = i;
            SendMessageW(hwnd_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        }
    }

    // Auto-sized columns depend on the others and on the client width, which
    // a scroll bar coming or going changes while the widths are set.
    void ApplyWidths() {
        // Setting widths can change the client area, and the WM_SIZE that follows would come back
        // here; the flag stops that re-entry.
        if (applyingWidths_) return;
        applyingWidths_ = true;
        for (int i = 0; i < list_.Columns().Count(); ++i) {
            SendMessageA(hwnd_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(list_.Columns()[i].Width(), 0));
        }
        applyingWidths_ = false;
    }

    void ApplyColumn(const TListColumn& column) {
        std::wstring caption = Widen(column.Caption());
        LVCOLUMNW info{};
        info.mask = LVCF_TEXT;
        info.pszText = caption.data();
        // Only the caption is set here; all widths are then reapplied, since auto-sized columns
        // depend on the others.
        SendMessageW(hwnd_, LVM_SETCOLUMNW, static_cast<WPARAM>(column.Index()), reinterpret_cast<LPARAM>(&info));
        ApplyWidths();
    }

    void InsertItem(const TListItem& item) {
        std::wstring caption = Widen(item.Caption());
        LVITEMW info{};
        info.mask = LVIF_TEXT | LVIF_IMAGE;
        // The item's index in the model is its row in the control.
        info.iItem = item.Index();
        info.pszText = caption.data();
        info.iImage = item.ImageIndex();
        SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&info));
        ApplySubItems(item);
        if (item.Selected()) ApplySelection(item);
        if (list_.CheckBoxes()) ApplyCheck(item);
    }

    void ApplyItem(const TListItem& item) {
        std::wstring caption = Widen(item.Caption());
        LVITEMW info{};
        info.mask = LVIF_TEXT | LVIF_IMAGE;
        info.iItem = item.Index();
        info.pszText = caption.data();
        info.iImage = item.ImageIndex();
        SendMessageW(hwnd_, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&info));
        ApplySubItems(item);
    }

    void ApplySubItems(const TListItem& item) {
        for (int j = 0; j < item.SubItemCount(); ++j) {
            std::wstring text = Widen(item.SubItem(j));
            LVITEMW info{};
            // Sub-item j goes to column j + 1, since column 0 holds the caption.
            info.iSubItem = j + 1;
            info.pszText = text.data();
            SendMessageW(hwnd_, LVM_SETITEMTEXTW, static_cast<WPARAM>(item.Index()), reinterpret_cast<LPARAM>(&info));
        }
    }

    void ApplySelection(const TListItem& item) {
        LVITEMA info{};
        // stateMask limits the change to the selection bit.
        info.stateMask = LVIS_SELECTED;
        info.state = item.Selected() ? LVIS_SELECTED : 0;
        SendMessageA(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(item.Index()), reinterpret_cast<LPARAM>(&info));
    }

    // State image 1 is the empty box, 2 the ticked one.
    void ApplyCheck(const TListItem& item) {
        LVITEMA info{};
        info.stateMask = LVIS_STATEIMAGEMASK;
        const int image = item.Partial()   ? CheckImages::kPartial
                          : item.Checked() ? CheckImages::kChecked
                                           : CheckImages::kUnchecked;
        // INDEXTOSTATEIMAGEMASK shifts the index into bits 12 to 15, so image 2 becomes 0x2000.
        info.state = INDEXTOSTATEIMAGEMASK(image);
        SendMessageA(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(item.Index()), reinterpret_cast<LPARAM>(&info));
    }

    void OnItemChanged(const NMLISTVIEW& change) {
        // Only state changes count, and none made while the control is being filled.
        if (updating_ || !(change.uChanged & LVIF_STATE)) return;
        const UINT changed = change.uOldState ^ change.uNewState;
        // A row's first state image comes with its insertion, not from the user.
        if ((changed & LVIS_STATEIMAGEMASK) && (change.uOldState & LVIS_STATEIMAGEMASK) && change.iItem >= 0) {
            // Shifting back by 12 recovers the image index. Only kChecked counts as checked, so a
            // partial box is reported as unchecked.
            const bool checked = ((change.uNewState & LVIS_STATEIMAGEMASK) >> 12) == CheckImages::kChecked;
            Input([&] { list_.PeerChecked(change.iItem, checked); });
        }
        if ((changed & LVIS_SELECTED) == 0) return;
        const bool selected = change.uNewState & LVIS_SELECTED;
        // An index of -1 means the change applies to every item, so each model item is told.
        if (change.iItem < 0) {
            for (int i = 0; i < list_.Items().Count(); ++i) list_.PeerSelected(i, selected);
        } else {
            list_.PeerSelected(change.iItem, selected);
        }
    }

    void UpdateOwn(Aspect aspect, const void* subject) override {
        // Cast for every aspect, but only read in the item cases; for Column the subject is a
        // TListColumn.
        const auto* item = static_cast<const TListItem*>(subject);
        switch (aspect) {
            case Aspect::Columns:
                InsertColumns();
                break;
            case Aspect::Column:
                ApplyColumn(*static_cast<const TListColumn*>(subject));
                break;
            case Aspect::Bounds:
                ApplyWidths();
                break;
            case Aspect::ItemAdded:
                InsertItem(*item);
                break;
            case Aspect::ItemChanged:
                ApplyItem(*item);
                break;
            case Aspect::ItemRemoved:
                // Rows are deleted by the model item's index, which matches the control row while
                // both stay in step.
                SendMessageA(hwnd_, LVM_DELETEITEM, static_cast<WPARAM>(item->Index()), 0);
                break;
            case Aspect::ItemsCleared:
                SendMessageA(hwnd_, LVM_DELETEALLITEMS, 0, 0);
                break;
            case Aspect::Selection:
                ApplySelection(*item);
                break;
            case Aspect::Checked:
                if (item && list_.CheckBoxes()) ApplyCheck(*item);
                break;
            case Aspect::Images:
                ApplyImages();
                break;
            case Aspect::Options:
                // Only the three listed bits are replaced; the other style bits stay as they are.
                SetStyleBits(LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS, Style());
                ApplyExtendedStyle();
                break;
            default:
                break;
        }
    }

    bool OnNotify(NMHDR& header, LRESULT& result) override {
        switch (header.code) {
            case LVN_ITEMCHANGED:
                OnItemChanged(reinterpret_cast<NMLISTVIEW&>(header));
                return true;
            case NM_DBLCLK:
                Input([&] { list_.DblClick(); });
                return true;
            case LVN_BEGINLABELEDITA:
            case LVN_BEGINLABELEDITW:
                // Returning TRUE cancels label editing, so a read-only list refuses edits whatever
                // its style.
                result = list_.ReadOnly() ? TRUE : FALSE;
                return true;
            default:
                return false;
        }
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The base class handles the message first, so widths are reapplied after the resize has
        // taken effect.
        const LRESULT result = ControlWindow::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE) ApplyWidths();
        return result;
    }

    TListView& list_;
    std::unique_ptr<CheckImages> checkImages_;
    bool applyingWidths_ = false;
};

}  // namespace

std::unique_ptr<ControlPeer> CreateListViewWindow(TListView& list) { return std::make_unique<ListViewWindow>(list); }

}  // namespace ui::win32
