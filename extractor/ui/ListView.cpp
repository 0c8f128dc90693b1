/*
 * Holds the list view's model: columns and rows each keep a reference to the view and report every
 * change through Notify with an aspect and the changed object. Rows and columns are held by
 * unique_ptr, so references to them survive later additions; row indexes are renumbered after a
 * deletion. Selection and check changes made on screen come back through PeerSelected and
 * PeerChecked, which write the fields without a notification.
 */
#include "ui/ListView.h"

#include "ui/ImageList.h"

#include <algorithm>

namespace ui {

// --- Columns ---

void TListColumn::SetCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    view_.Notify(Aspect::Column, this);
}

// An auto-sized column's width is recomputed on each call rather than stored.
int TListColumn::Width() const { return autoSize_ ? view_.AutoColumnWidth(*this) : width_; }

void TListColumn::SetWidth(int width) {
    // On an auto-sized column the call always proceeds, even with the same width, because it must
    // switch auto-sizing off.
    if (!autoSize_ && width_ == width) return;
    autoSize_ = false;
    width_ = width;
    view_.Notify(Aspect::Column, this);
}

void TListColumn::SetAutoSize(bool autoSize) {
    if (autoSize_ == autoSize) return;
    autoSize_ = autoSize;
    view_.Notify(Aspect::Column, this);
}

TListColumn& TListColumns::Add(std::string caption, int width) {
    // The new column's index is the count before the push.
    columns_.push_back(std::unique_ptr<TListColumn>(new TListColumn(view_, Count())));
    TListColumn& column = *columns_.back();
    // Fields are written directly so that one Columns notification is sent instead of Column ones.
    column.caption_ = std::move(caption);
    column.width_ = width;
    view_.Notify(Aspect::Columns, nullptr);
    return column;
}

void TListColumns::Clear() {
    columns_.clear();
    view_.Notify(Aspect::Columns, nullptr);
}

// Other auto-sized columns are not counted: with client width 500 and fixed columns of 100 and
// 150, the result is 250; a negative rest becomes 0.
int TListView::AutoColumnWidth(const TListColumn& column) const {
    int others = 0;
    for (int i = 0; i < columns_.Count(); ++i) {
        const TListColumn& c = columns_[i];
        if (&c != &column && !c.AutoSize()) others += c.Width();
    }
    return std::max(0, ClientSize().Width - others);
}

// --- Items ---

void TListItem::Changed() { view_.Notify(Aspect::ItemChanged, this); }

void TListItem::SetCaption(std::string caption) {
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    Changed();
}

void TListItem::SetImageIndex(int index) {
    if (imageIndex_ == index) return;
    imageIndex_ = index;
    Changed();
}

const std::string& TListItem::SubItem(int index) const {
    // A static empty string lets an out-of-range index still return a reference.
    static const std::string kNone;
    return index >= 0 && index < SubItemCount() ? subItems_[static_cast<std::size_t>(index)] : kNone;
}

void TListItem::SetSubItem(int index, std::string text) {
    if (index < 0) return;
    // Negative indexes are ignored; SetSubItem(3, "x") on a row with one sub-item grows it to
    // four, leaving indexes 1 and 2 empty.
    if (index >= SubItemCount()) subItems_.resize(static_cast<std::size_t>(index) + 1);
    subItems_[static_cast<std::size_t>(index)] = std::move(text);
    Changed();
}

void TListItem::SetSelected(bool selected) {
    if (selected_ == selected) return;
    // In single selection the other rows are cleared first, each sending its own Selection
    // notification.
    if (selected && !view_.MultiSelect()) view_.ClearSelection();
    selected_ = selected;
    view_.Notify(Aspect::Selection, this);
}

void TListItem::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    view_.Notify(Aspect::Checked, this);
    // Only a change of Checked calls OnItemChecked; SetPartial notifies the view but not the
    // handler.
    if (view_.OnItemChecked) view_.OnItemChecked(*this);
}

void TListItem::SetPartial(bool partial) {
    if (partial_ == partial) return;
    partial_ = partial;
    view_.Notify(Aspect::Checked, this);
}

TListItem& TListItems::Add() {
    items_.push_back(std::unique_ptr<TListItem>(new TListItem(view_, Count())));
    TListItem& item = *items_.back();
    view_.Notify(Aspect::ItemAdded, &item);
    return item;
}

void TListItems::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    // The view is told before the row is destroyed, so the subject pointer is still valid;
    // deleting index 1 of four rows then renumbers the former rows 2 and 3 to 1 and 2.
    view_.Notify(Aspect::ItemRemoved, items_[static_cast<std::size_t>(index)].get());
    items_.erase(items_.begin() + index);
    for (int i = index; i < Count(); ++i) items_[static_cast<std::size_t>(i)]->index_ = i;
}

void TListItems::Clear() {
    // Notified before the rows are destroyed, as in Delete.
    view_.Notify(Aspect::ItemsCleared, nullptr);
    items_.clear();
}

void TListItems::BeginUpdate() {
    // Only the outermost Begin and End pair notify; an EndUpdate without a matching BeginUpdate is
    // ignored.
    if (updateCount_++ == 0) view_.Notify(Aspect::BeginUpdate, nullptr);
}

void TListItems::EndUpdate() {
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) view_.Notify(Aspect::EndUpdate, nullptr);
}

// --- TListView ---

TListView::TListView(Component* owner, std::string name)
    : TControl(owner, std::move(name), {"TListView", "TCustomListView", "TCustomMultiSelectListControl",
                                        "TCustomListControl", "TWinControl", "TControl"}),
      columns_(*this),
      items_(*this) {
    PublishHint();
    PublishFontProperty();
    PublishObject("Items", &items_);
    SetTabStop(true);
}

TListView::~TListView() {
    DestroyControl();
    // Unlinking stops the image list from calling the callbacks, which capture this, after the
    // view is gone.
    if (smallImages_) smallImages_->RemoveLink(this);
}

void TListView::SetMultiSelect(bool value) {
    if (multiSelect_ == value) return;
    multiSelect_ = value;
    Changed(Aspect::Options);
}

void TListView::SetRowSelect(bool value) {
    if (rowSelect_ == value) return;
    rowSelect_ = value;
    Changed(Aspect::Options);
}

void TListView::SetReadOnly(bool value) {
    if (readOnly_ == value) return;
    readOnly_ = value;
    Changed(Aspect::Options);
}

void TListView::SetHideSelection(bool value) {
    if (hideSelection_ == value) return;
    hideSelection_ = value;
    Changed(Aspect::Options);
}

void TListView::SetCheckBoxes(bool value) {
    if (checkBoxes_ == value) return;
    checkBoxes_ = value;
    Changed(Aspect::Options);
}

int TListView::CheckedCount() const {
    int n = 0;
    for (int i = 0; i < items_.Count(); ++i) n += items_[i].Checked() ? 1 : 0;
    return n;
}

void TListView::SetSmallImages(TImageList* images) {
    if (smallImages_ == images) return;
    if (smallImages_) smallImages_->RemoveLink(this);
    smallImages_ = images;
    if (smallImages_) {
        // The first callback reports a change of the images; the second runs when the list goes
        // away and clears the pointer first.
        smallImages_->AddLink(this, {[this] { Changed(Aspect::Images); },
                                     [this] {
                                         smallImages_ = nullptr;
                                         Changed(Aspect::Images);
                                     }});
    }
    Changed(Aspect::Images);
}

int TListView::SelCount() const {
    int n = 0;
    for (int i = 0; i < items_.Count(); ++i) n += items_[i].Selected() ? 1 : 0;
    return n;
}

TListItem* TListView::Selected() const {
    for (int i = 0; i < items_.Count(); ++i) {
        if (items_[i].Selected()) return &items_[i];
    }
    return nullptr;
}

void TListView::SelectAll() {
    // In single selection SelectAll does nothing.
    if (!multiSelect_) return;
    for (int i = 0; i < items_.Count(); ++i) items_[i].SetSelected(true);
}

void TListView::ClearSelection() {
    for (int i = 0; i < items_.Count(); ++i) {
        TListItem& item = items_[i];
        // Rows already unselected send nothing; each row that was selected sends one Selection
        // notification.
        if (item.selected_) {
            item.selected_ = false;
            Changed(Aspect::Selection, &item);
        }
    }
}

void TListView::PeerSelected(int index, bool selected) {
    // Out-of-range indexes are ignored, and no notification is sent.
    if (index >= 0 && index < items_.Count()) items_[index].selected_ = selected;
}

void TListView::PeerChecked(int index, bool checked) {
    if (index < 0 || index >= items_.Count()) return;
    TListItem& item = items_[index];
    // A partial row is updated even when its checked state already matches, so a click clears the
    // partial state.
    if (item.checked_ == checked && !item.partial_) return;
    item.checked_ = checked;
    item.partial_ = false;
    if (OnItemChecked) OnItemChecked(item);
}

// The bounds shrunk by 4 in each dimension, never below 0: 200×100 gives 196×96.
TSize TListView::DefaultClientSize() const { return {std::max(0, Width() - 4), std::max(0, Height() - 4)}; }

}  // namespace ui
