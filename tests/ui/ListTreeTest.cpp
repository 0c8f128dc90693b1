// List view rows, columns and selection; tree view nodes, absolute order,
// selection veto and bold drawing.
#include "HeadlessApp.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

namespace {

using uitest::TTestWindow;

// BeginUpdate raises UpdateCount, and an EndUpdate without a matching BeginUpdate is ignored, so
// the count stops at 0. Reading a sub-item past the end gives "". Delete renumbers the remaining
// rows, and an out-of-range index is ignored.
TEST(ListView, RowsHoldCaptionsSubItemsAndImages) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    ui::TListItems& items = window.List().Items();
    items.BeginUpdate();
    for (const char* name : {"Docs\\", "a.txt", "b.txt"}) {
        ui::TListItem& item = items.Add();
        item.SetCaption(name);
        // The folder row, whose name starts with 'D', gets image 1, and file rows get image 2.
        item.SetImageIndex(name[0] == 'D' ? 1 : 2);
        item.AddSubItem("C:\\Users\\me\\Documents\\");
    }
    EXPECT_EQ(items.UpdateCount(), 1);
    items.EndUpdate();
    items.EndUpdate();  // unmatched: ignored
    EXPECT_EQ(items.UpdateCount(), 0);

    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items[1].Caption(), "a.txt");
    EXPECT_EQ(items[0].ImageIndex(), 1);
    EXPECT_EQ(items[2].SubItem(0), "C:\\Users\\me\\Documents\\");
    EXPECT_EQ(items[2].SubItem(5), "");

    items[0].SetSubItem(2, "third");  // missing sub-items in between come empty
    EXPECT_EQ(items[0].SubItemCount(), 3);
    EXPECT_EQ(items[0].SubItem(1), "");

    items.Delete(0);
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items[0].Caption(), "a.txt");
    EXPECT_EQ(items[0].Index(), 0);
    EXPECT_EQ(items[1].Index(), 1);
    items.Delete(7);  // out of range: nothing
    EXPECT_EQ(items.Count(), 2);
}

TEST(ListView, SelectionFollowsTheSelectModel) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    ui::TListView& list = window.List();
    for (int i = 0; i < 4; ++i) list.Items().Add();
    list.Items()[1].SetSelected(true);
    list.Items()[3].SetSelected(true);
    EXPECT_EQ(list.SelCount(), 2);
    // Selected returns the first selected row in row order: row 1, not row 3.
    EXPECT_EQ(list.Selected(), &list.Items()[1]);

    list.SetMultiSelect(false);
    // With multi-select off, selecting row 2 leaves it the only selected row.
    list.Items()[2].SetSelected(true);
    EXPECT_EQ(list.SelCount(), 1);
    EXPECT_EQ(list.Selected(), &list.Items()[2]);
    list.SelectAll();  // single selection: no select-all
    EXPECT_EQ(list.SelCount(), 1);

    list.ClearSelection();
    EXPECT_EQ(list.Selected(), nullptr);
    list.Items().Clear();
    // Clearing the rows leaves nothing selected.
    EXPECT_EQ(list.SelCount(), 0);
}

TEST(ListView, AnAutoSizedColumnTakesTheRemainingWidth) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    ui::TListView& list = window.List();
    const int client = list.ClientSize().Width;
    // The auto-sized column takes the list's client width minus the first column's 240.
    EXPECT_EQ(list.Columns()[1].Width(), client - 240);

    window.SetBounds({0, 0, 522 + 60, 447});  // the list is anchored on both sides
    // client was read before the resize. The list is anchored left and right, so it and its
    // auto-sized column grow by the window's 60.
    EXPECT_EQ(list.Columns()[1].Width(), client + 60 - 240);

    list.Columns()[0].SetWidth(client / 2);
    list.Columns()[1].SetWidth(client / 2);  // an explicit width ends auto-sizing
    EXPECT_FALSE(list.Columns()[1].AutoSize());
    EXPECT_EQ(list.Columns()[1].Width(), client / 2);

    list.Columns()[0].SetCaption("Element");
    EXPECT_EQ(list.Columns()[0].Caption(), "Element");
}

// Three indexes with children, as the index selection dialog fills them.
void FillTree(ui::TTreeView& tree) {
    for (const char* path : {"C:\\a.lxi", "C:\\x\\b.lxi", "C:\\y\\c.lxi"}) {
        ui::TTreeNode& top = tree.Items().Add(path);
        ui::TTreeNode& name = tree.Items().AddChild(&top, "  Archive name: docs");
        name.SetStateIndex(1);
        ui::TTreeNode& update = tree.Items().AddChild(&top, "  Last update: Unknown");
        update.SetStateIndex(1);
        tree.Items().AddChild(&top, "Docs\\").SetImageIndex(1);
    }
}

TEST(TreeView, NodesAreCountedAndIndexedParentsFirst) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    ui::TTreeView& tree = window.Tree();
    FillTree(tree);
    tree.Items().AddChild(&tree.Items().Top(0).Item(2), "Docs\\Sub\\");  // a grandchild

    // 12 nodes from FillTree plus the grandchild. Absolute indexes run parents first, depth first,
    // so the grandchild gets 4 and the second top node gets 5.
    ASSERT_EQ(tree.Items().Count(), 13);
    const char* expected[] = {"C:\\a.lxi", "  Archive name: docs", "  Last update: Unknown", "Docs\\", "Docs\\Sub\\",
                              "C:\\x\\b.lxi"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(tree.Items().Item(i), nullptr);
        EXPECT_EQ(tree.Items().Item(i)->Text(), expected[i]) << i;
        EXPECT_EQ(tree.Items().Item(i)->AbsoluteIndex(), i);
    }
    EXPECT_EQ(tree.Items().Item(12)->Text(), "Docs\\");
    EXPECT_EQ(tree.Items().Item(12)->AbsoluteIndex(), 12);
    // Item returns nullptr outside 0..Count-1 instead of throwing.
    EXPECT_EQ(tree.Items().Item(13), nullptr);
    EXPECT_EQ(tree.Items().Item(-1), nullptr);
    EXPECT_EQ(tree.Items().Item(4)->Level(), 2);
    EXPECT_FALSE(tree.Items().Top(0).Expanded());
}

TEST(TreeView, OnChangingMayVetoTheSelection) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    ui::TTreeView& tree = window.Tree();
    FillTree(tree);
    // The veto allows only top-level nodes. A refused change returns false, keeps the old
    // selection and does not fire OnChange.
    tree.OnChanging = [](ui::TTreeNode* node) { return node && node->Parent() == nullptr; };
    int changes = 0;
    tree.OnChange = [&](ui::TTreeNode*) { ++changes; };

    ui::TTreeNode& second = tree.Items().Top(1);
    EXPECT_TRUE(tree.SetSelected(&second));
    EXPECT_FALSE(tree.SetSelected(&second.Item(0)));  // a child node: refused
    EXPECT_EQ(tree.Selected(), &second);
    EXPECT_TRUE(second.Selected());
    EXPECT_EQ(changes, 1);

    // The peer's route: asked, then told.
    EXPECT_FALSE(tree.PeerCanChange(&second.Item(1)));
    EXPECT_TRUE(tree.PeerCanChange(&tree.Items().Top(2)));
    tree.PeerSelected(&tree.Items().Top(2));
    EXPECT_EQ(tree.Selected(), &tree.Items().Top(2));

    tree.Items().Delete(tree.Items().Top(2));
    // Deleting the selected node clears the selection.
    EXPECT_EQ(tree.Selected(), nullptr);
    EXPECT_EQ(tree.Items().TopCount(), 2);
    tree.Items().Clear();
    EXPECT_EQ(tree.Items().Count(), 0);
}

TEST(TreeView, MarkedNodesAreDrawnBold) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    ui::TTreeView& tree = window.Tree();
    FillTree(tree);
    // Without OnCustomDrawItem, StyleOf gives the normal style, even for a node with state index
    // 1.
    EXPECT_FALSE(tree.StyleOf(tree.Items().Top(0).Item(0)).bold);  // no handler: the normal font
    tree.OnCustomDrawItem = [](const ui::TTreeNode& node, ui::TTreeNodeStyle& style) {
        style.bold = node.StateIndex() == 1;
    };
    // The handler sets bold from state index 1, which FillTree gives only to the two info lines.
    EXPECT_TRUE(tree.StyleOf(tree.Items().Top(0).Item(0)).bold);
    EXPECT_TRUE(tree.StyleOf(tree.Items().Top(0).Item(1)).bold);
    EXPECT_FALSE(tree.StyleOf(tree.Items().Top(0).Item(2)).bold);
    EXPECT_FALSE(tree.StyleOf(tree.Items().Top(0)).bold);
}

// A node that promises children makes them on its first expansion only; the
// check box's state is the handler's to set.
TEST(TreeView, PromisedChildrenAreMadeWhenANodeFirstExpands) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    ui::TTreeView& tree = window.Tree();
    int asked = 0;
    // The handler adds one child each time it is called. asked then shows how often an expansion
    // asked for children.
    tree.OnExpanding = [&](ui::TTreeNode& node) {
        ++asked;
        tree.Items().AddChild(&node, "child", [](ui::TTreeNode& child) { child.SetCheckState(ui::TCheckState::Partial); });
    };
    // A null parent adds a top-level node, and the callback receives the new node to set it up.
    ui::TTreeNode& folder = tree.Items().AddChild(nullptr, "folder", [](ui::TTreeNode& n) { n.SetHasChildren(true); });
    ui::TTreeNode& file = tree.Items().Add("file");
    EXPECT_TRUE(folder.HasChildren());
    EXPECT_EQ(folder.Count(), 0);

    folder.Expand();
    EXPECT_TRUE(folder.Expanded());
    ASSERT_EQ(folder.Count(), 1);
    EXPECT_EQ(folder.Item(0).CheckState(), ui::TCheckState::Partial);
    folder.Collapse();
    // The second expansion does not ask again, because the folder now has its child. The file
    // promised no children, so Expand leaves it collapsed.
    folder.Expand();
    file.Expand();  // promises nothing: not asked, not expanded
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(folder.Count(), 1);
    EXPECT_FALSE(file.Expanded());

    std::vector<std::string> clicked;
    tree.OnCheckClick = [&](ui::TTreeNode& node) { clicked.push_back(node.Text()); };
    // PeerCheckClicked passes the clicked node to OnCheckClick.
    tree.PeerCheckClicked(folder.Item(0));
    EXPECT_EQ(clicked, std::vector<std::string>{"child"});
}

// A partly ticked row: the user's click clears the partial state and is told
// even when the row stays checked.
TEST(ListView, AClickOnAPartlyTickedRowIsToldAndClearsIt) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    ui::TListItem& row = window.List().Items().Add();
    int told = 0;
    window.List().OnItemChecked = [&](ui::TListItem&) { ++told; };
    row.SetPartial(true);
    row.SetChecked(true);
    // told is reset because the setup calls may have notified. Only the peer's clicks are counted
    // below.
    told = 0;
    // The row is already checked, but the partial flag is cleared, and that counts as a change, so
    // the handler is told once.
    window.List().PeerChecked(0, true);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(row.Partial());
    EXPECT_TRUE(row.Checked());
    window.List().PeerChecked(0, true);  // no change: not told
    EXPECT_EQ(told, 1);
}

TEST(Memo, LinesAndTextAgree) {
    uitest::HeadlessApp h;
    TTestWindow window(h.app);
    ui::TMemo& log = window.Log();
    log.Lines().Clear();
    log.Lines().Add("Extracting a.txt");
    log.Lines().Set(0, "Extracting a.txt -- FAILED!");
    log.Lines().Add("Operation completed. There were errors.");
    // Text joins the lines with "\r\n" and adds none after the last line.
    EXPECT_EQ(log.Text(), "Extracting a.txt -- FAILED!\r\nOperation completed. There were errors.");

    log.PeerTextChanged("one\r\ntwo\r\n");
    // A trailing "\r\n" adds no empty last line, and empty text gives zero lines.
    EXPECT_EQ(log.Lines().Lines(), (std::vector<std::string>{"one", "two"}));
    log.PeerTextChanged("");
    EXPECT_EQ(log.Lines().Count(), 0);
}

}  // namespace
