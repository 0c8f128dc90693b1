// Small trees for the "Choose files" tests, made from listing items as a
// backup's data gives them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "main_window/choose_files/BackupTree.h"
#include "platform/Path.h"
#include "restoration/listing/DataItems.h"

namespace choosetest {

inline std::string Native(std::string path) {
    for (char& c : path) {
        if (c == '/') c = platform::kPathSeparator;
    }
    return path;
}

inline DataItem File(const std::string& path, std::uint64_t size) {
    DataItem item;
    item.name = Native(path);
    item.size = size;
    item.modified = CalendarTime{2019, 5, 3, 14, 22, 10, 0};
    return item;
}

inline DataItem Folder(const std::string& path) {
    DataItem item;
    item.name = Native(path + "/");
    item.kind = DataItem::Kind::Folder;
    return item;
}

// A folder element with a nested folder and a file element; "Docs/sub/" is
// named only after its content, "Photos" never (a ZIP archive may omit it).
inline BackupTree Sample() {
    BackupTree::Builder builder;
    for (const DataItem& item : {Folder("Docs"), File("Docs/b.txt", 20), File("Docs/A.jpg", 10),
                                 File("Docs/sub/c.JPG", 300), Folder("Docs/sub"), Folder("Docs/empty"),
                                 File("Photos/summer/x.jpg", 4000), File("readme.txt", 1)}) {
        builder.Add(item);
    }
    return builder.Finish();
}

inline BackupTree::Node At(const BackupTree& tree, const std::string& path) {
    for (BackupTree::Node n = 0; n < tree.NodeCount(); ++n) {
        if (tree.PathOf(n) == path) return n;
    }
    ADD_FAILURE() << "no node " << path;
    return 0;
}

}  // namespace choosetest
