// The texts "Choose files" shows of its model: a node's line in the tree and
// what is chosen ("12 of 340 files, 48.0 MiB"), in the window's messages.
#pragma once

#include <functional>
#include <string>

#include "main_window/choose_files/BackupTree.h"

namespace choosefiles {

// Message n of the main window's list, translated.
using MessageText = std::function<std::string(int number)>;

// "letter.txt   12.0 KiB   2019-05-03 14:22": the name, its size (a
// folder's: everything below it) and its date when the listing has one.
std::string NodeText(const BackupTree& tree, BackupTree::Node node);
// What is chosen at or below node.
std::string ChosenText(const BackupTree& tree, BackupTree::Node node, const MessageText& message);
// What is chosen of the whole backup.
std::string ChosenText(const BackupTree& tree, const MessageText& message);
// 16589 as "16,589".
std::string GroupedNumber(std::uint64_t n);

}  // namespace choosefiles
