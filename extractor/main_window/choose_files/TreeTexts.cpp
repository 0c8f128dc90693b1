/*
 * Formats the dialog's texts from a BackupTree: a node's line in the tree, and the chosen-files
 * summary for one node or for the whole backup, filled into the translated chosen-files message
 * with digits grouped by commas.
 */
#include "main_window/choose_files/TreeTexts.h"

#include <cstdio>

#include "localisation/messages/MessageLists.h"
#include "restoration/reports/AmountText.h"

namespace choosefiles {
namespace {

std::string DateText(const CalendarTime& t) {
    // 32 bytes hold "YYYY-MM-DD HH:MM" and its terminator with room to spare.
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", unsigned{t.year}, unsigned{t.month}, unsigned{t.day},
                  unsigned{t.hour}, unsigned{t.minute});
    return text;
}

std::string Chosen(std::uint64_t chosen, std::uint64_t files, std::uint64_t bytes, const MessageText& message) {
    const std::string size = SizeText(static_cast<double>(bytes));
    return localisation::FillNumbered(message(localisation::kMsgChosenFiles),
                                      {GroupedNumber(chosen), GroupedNumber(files), size});
}

}  // namespace

std::string GroupedNumber(std::uint64_t n) {
    std::string digits = std::to_string(n);
    // Inserts a comma every three digits from the right: 1234567 gets one at 4 ("1234,567"), then
    // one at 1 ("1,234,567"); numbers of up to three digits stay as they are.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string NodeText(const BackupTree& tree, BackupTree::Node node) {
    std::string text(tree.Name(node));
    text += "   " + SizeText(static_cast<double>(tree.Bytes(node)));
    if (const auto date = tree.Modified(node)) text += "   " + DateText(*date);
    return text;
}

std::string ChosenText(const BackupTree& tree, BackupTree::Node node, const MessageText& message) {
    return Chosen(tree.ChosenFiles(node), tree.Files(node), tree.ChosenBytes(node), message);
}

std::string ChosenText(const BackupTree& tree, const MessageText& message) {
    // The whole backup's figures are sums over the roots, since each root's counts cover
    // everything below it.
    std::uint64_t chosen = 0, bytes = 0;
    for (BackupTree::Node root : tree.Roots()) {
        chosen += tree.ChosenFiles(root);
        bytes += tree.ChosenBytes(root);
    }
    return Chosen(chosen, tree.TotalFiles(), bytes, message);
}

}  // namespace choosefiles
