// What "restore --dry-run" promises is what "restore" then does: for each
// backup below, both run on the same tree, and the files the dry run says it
// writes or replaces, the items it says fail, the entries it says clearing
// deletes and its exit status are compared with what the restoration did.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "CliTestSupport.h"
#include "IndexFileWriter.h"
#include "TempDir.h"
#include "ZipWriter.h"
#include "restoration/codecs/Decode.h"

namespace {

namespace fs = std::filesystem;
using clitest::RunCli;
using testsupport::TempDir;
using Paths = std::set<std::string>;

// The text of a JSON string that starts at text[at] (the opening quote).
std::string StringAt(const std::string& text, std::size_t& at) {
    // Steps past the opening quote and collects characters up to the next unescaped quote; \n and
    // \t become their control characters, and any other escape keeps just the character after the
    // backslash, e.g. \" gives a quote.
    std::string value;
    for (++at; at < text.size() && text[at] != '"'; ++at) {
        if (text[at] != '\\') {
            value += text[at];
            continue;
        }
        const char escaped = text[++at];
        value += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
    // Leaves at one past the closing quote, where the caller continues.
    ++at;
    return value;
}

// The part of an object's text that is the array under key ("" when absent).
std::string ArrayOf(const std::string& json, const std::string& key) {
    // The key must be followed by exactly ": [", the spacing the command's JSON output uses.
    const std::size_t start = json.find("\"" + key + "\": [");
    if (start == std::string::npos) return {};
    // Depth counts brackets from the opening one; strings are skipped whole so brackets inside a
    // path do not count.
    std::size_t at = json.find('[', start);
    const std::size_t first = at;
    for (int depth = 0; at < json.size(); ++at) {
        if (json[at] == '"') {
            StringAt(json, at);
            // StringAt already moved past the closing quote; stepping back one lets the loop's
            // ++at land on that character.
            --at;
        } else if (json[at] == '[') {
            ++depth;
        } else if (json[at] == ']' && --depth == 0) {
            // Leaves at on the bracket that closes the first one.
            break;
        }
    }
    // Includes both brackets, e.g. "[{"name": "x"}]" from "failed": [{"name": "x"}]; if no bracket
    // closes, the rest of the text is returned.
    return json.substr(first, at - first + 1);
}

// The strings of an array of strings, or the "name"s of an array of objects.
std::vector<std::string> StringsOf(const std::string& array, bool names) {
    // With names false every string in the array is taken; with names true only the string after
    // each "name" key, its value.
    std::vector<std::string> strings;
    for (std::size_t at = 0; at < array.size();) {
        if (array[at] != '"') {
            ++at;
            continue;
        }
        std::string value = StringAt(array, at);
        if (!names) {
            strings.push_back(std::move(value));
        } else if (value == "name") {
            // Jumps to the opening quote of the value that follows the key.
            at = array.find('"', at);
            strings.push_back(StringAt(array, at));
        }
    }
    return strings;
}

// Every entry below the folder, with its inode (a replaced file gets a new one).
std::map<std::string, ino_t> Snapshot(const fs::path& folder) {
    // Errors end or skip the walk instead of throwing, so a missing folder gives an empty map.
    std::map<std::string, ino_t> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        struct stat info {};
        // lstat records a link itself, not its target; an entry lstat cannot read is left out.
        if (::lstat(it->path().c_str(), &info) == 0) entries[it->path().string()] = info.st_ino;
    }
    return entries;
}

// One scenario: a backup, the destination's state before it, restore options, and, for selections,
// what must and must not be written.
struct Case {
    const char* name;
    bool zip;  // a ZIP backup, otherwise a folder copy
    // Writes the backup's content (below "Docs" or into the archive) and the
    // destinations' earlier state (below "dest").
    std::function<void(TempDir& dir, ziptest::ZipWriter& zip)> setup;
    // An "@/" in an option is replaced by the temporary folder's path before the run.
    std::vector<std::string> options;  // besides --json and --to dest
    // With a selection: the files the restoration writes, all of them, and
    // entries that must still be there after it, or not be there (folders
    // made for nothing); relative to the temporary folder.
    std::vector<std::string> written{};
    std::vector<std::string> kept{};
    std::vector<std::string> absent{};
};

// Removes every write bit, leaving read permission as it was.
void ReadOnly(const std::string& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// Each case runs twice, once as a dry run and once for real, and is named after its first member.
const Case kCases[] = {
    {"ZipIntoAnEmptyFolder", true, [](TempDir&, auto& zip) { zip.Add("Docs/a.txt", "a").Add("b.txt", "b"); }, {}},
    {"ZipOverAnEarlierCopy", true,
     [](TempDir& dir, auto& zip) {
         zip.Add("Docs/a.txt", "new").Add("Docs/sub/c.txt", "c").Add("b.txt", "b");
         dir.write("dest/Docs/a.txt", "old");
         dir.write("dest/b.txt", "b");
     },
     {}},
    {"ZipEncryptedAndUnreadableMethods", true,
     [](TempDir&, auto& zip) {
         ziptest::Entry secret;
         secret.name = "secret.txt";
         secret.data = "s";
         // General purpose bit 0 marks the entry as encrypted.
         secret.flags = 1;
         ziptest::Entry lzma;
         lzma.name = "lzma.bin";
         lzma.data = "l";
         lzma.method = codecs::kLzma;
         // Two bytes of data under the LZMA method.
         lzma.compressed = "xx";
         zip.Add(secret).Add(lzma);
         zip.Add("ok.txt", "ok");
     },
     {}},
    {"ZipItemWhoseFolderIsTakenByAFile", true,
     [](TempDir& dir, auto& zip) {
         zip.Add("Docs/sub/a.txt", "a").Add("Docs/b.txt", "b");
         // A file named sub sits where a folder must be made.
         dir.write("dest/Docs/sub", "a file");
     },
     {}},
    {"ZipReadOnlyFileAndFolderAtTargets", true,
     [](TempDir& dir, auto& zip) {
         zip.Add("a.txt", "a").Add("b.txt", "b").Add("c.txt", "c");
         dir.write("dest/a.txt", "kept");
         // A read-only file and a folder stand at the targets of a.txt and b.txt, while c.txt has
         // a free target.
         ReadOnly(dir.file("dest/a.txt"));
         dir.mkdir("dest/b.txt");
     },
     {}},
    {"ZipRefusedNameAndDuplicateName", true,
     [](TempDir&, auto& zip) { zip.Add("../evil.txt", "e").Add("r.txt", "1").Add("r.txt", "2"); }, {}},
    {"ZipLinkInTheWay", true,
     [](TempDir& dir, auto& zip) {
         zip.Add("Docs/a.txt", "a").Add("b.txt", "b");
         dir.mkdir("elsewhere");
         dir.mkdir("dest");
         // dest/Docs is a link to another folder, and dest/b.txt a link to a file that does not
         // exist.
         fs::create_directory_symlink(dir.file("elsewhere"), dir.file("dest/Docs"));
         fs::create_symlink(dir.file("elsewhere/x"), dir.file("dest/b.txt"));
     },
     {}},
    {"ZipClearingFoldersFirst", true,
     [](TempDir& dir, auto& zip) {
         zip.Add("Docs/a.txt", "a").Add("b.txt", "b");
         dir.write("dest/Docs/stale/old.txt", "o");
         dir.write("dest/Docs/a.txt", "earlier");
         dir.write("dest/b.txt", "kept, a file element is never cleared");
     },
     {"--clear-folders"}},
    {"ZipPerElementDestinationsAndOnly", true,
     [](TempDir&, auto& zip) { zip.Add("Docs/a.txt", "a").Add("Apps/x.exe", "x").Add("b.txt", "b"); },
     {"--dest", "Docs=@/d1", "--dest", "b.txt=@/d2", "--only", "Docs", "--only", "b.txt"}},
    {"FolderCopyIntoAnEmptyFolder", false,
     [](TempDir& dir, auto&) {
         dir.write("Docs/Sub/a.txt", "a");
         dir.write("Docs/b.txt", "b");
     },
     {}},
    {"FolderCopyOverAnEarlierCopy", false,
     [](TempDir& dir, auto&) {
         dir.write("Docs/Sub/a.txt", "new");
         dir.write("Docs/b.txt", "b");
         dir.write("dest/Sub/a.txt", "old");
         dir.write("dest/b.txt", "old");
     },
     {}},
    {"FolderElementWhoseDestinationIsAFile", false,
     [](TempDir& dir, auto&) {
         dir.write("Docs/Sub/a.txt", "a");
         dir.write("Docs/Sub/Deeper/c.txt", "c");
         dir.write("Docs/b.txt", "b");
         // A file named Sub stands where the folder element's destination must be.
         dir.write("dest/Sub", "a file");
     },
     {}},
    {"FolderCopyReadOnlyFileAndFolderAtTargets", false,
     [](TempDir& dir, auto&) {
         dir.write("Docs/a.txt", "a");
         dir.write("Docs/b.txt", "b");
         dir.write("Docs/Sub/c.txt", "c");
         dir.write("dest/a.txt", "kept");
         ReadOnly(dir.file("dest/a.txt"));
         dir.mkdir("dest/b.txt");
         // A folder named c.txt, with content, stands at a file's target.
         dir.write("dest/Sub/c.txt/inside", "a folder where the file goes");
     },
     {}},
    {"FolderCopyClearingKeepsReadOnlyFiles", false,
     [](TempDir& dir, auto&) {
         dir.write("Docs/Sub/a.txt", "a");
         dir.write("Docs/Sub/n.txt", "n");
         dir.write("dest/Sub/a.txt", "read-only, so clearing leaves it");
         // Clearing must delete gone.txt and the Deep folder but leave this read-only file.
         ReadOnly(dir.file("dest/Sub/a.txt"));
         dir.write("dest/Sub/gone.txt", "g");
         dir.write("dest/Sub/Deep/gone.txt", "g");
     },
     {"--clear-folders"}},
    {"FolderCopyPerElementDestinationsAndOnly", false,
     [](TempDir& dir, auto&) {
         dir.write("Docs/Sub/a.txt", "a");
         dir.write("Docs/Other/o.txt", "o");
         dir.write("Docs/b.txt", "b");
     },
     {"--dest", "Sub=@/d1", "--dest", "b.txt=@/d2", "--only", "Sub", "--only", "b.txt"}},

    // Selections of items at any depth; in a folder copy the elements are Sub and b.txt.
    {"ZipOnlyADeepFile", true,
     [](TempDir& dir, auto& zip) {
         // A selection of one file leaves its siblings and the user's own file in the same folder
         // alone.
         zip.Add("Docs/2019/letter.txt", "l").Add("Docs/2019/other.txt", "o").Add("Docs/x.txt", "x").Add("b.txt", "b");
         dir.write("dest/Docs/2019/mine.txt", "m");
     },
     {"--only", "Docs/2019/letter.txt"}, {"dest/Docs/2019/letter.txt"}, {"dest/Docs/2019/mine.txt"}},
    {"ZipOnlyADeepFolderNamedInAnotherCase", true,
     [](TempDir&, auto& zip) {
         // "docs/2019" matches Docs/2019 despite the case; the explicit folder entry Docs/2021/ is
         // not made, since it is not chosen.
         zip.Add("Docs/2019/", "").Add("Docs/2019/a.txt", "a").Add("Docs/2019/sub/b.txt", "b").Add("Docs/2020/c.txt", "c");
         zip.Add("Docs/2021/", "");
     },
     {"--only", "docs/2019"}, {"dest/Docs/2019/a.txt", "dest/Docs/2019/sub/b.txt"}, {}, {"dest/Docs/2021", "dest/b.txt"}},
    {"ZipOnlyAPattern", true,
     [](TempDir&, auto& zip) {
         // *.jpg matches at any depth and in any case, e.g. C.JPG; Docs/r is not made though it
         // has an entry, since nothing in it matches.
         zip.Add("Docs/p/a.jpg", "a").Add("Docs/p/b.png", "b").Add("Docs/q/C.JPG", "c").Add("top.jpg", "t");
         zip.Add("Docs/r/", "").Add("Docs/r/d.png", "d");
     },
     {"--only", "*.jpg"}, {"dest/Docs/p/a.jpg", "dest/Docs/q/C.JPG", "dest/top.jpg"}, {}, {"dest/Docs/r"}},
    {"ZipTwoOverlappingPatterns", true,
     [](TempDir&, auto& zip) {
         // Two selections join: every .txt below Docs plus all of 2019, so d.doc alone is left
         // out.
         zip.Add("Docs/2019/a.doc", "a").Add("Docs/2019/b.txt", "b").Add("Docs/2020/c.txt", "c");
         zip.Add("Docs/2020/d.doc", "d");
     },
     {"--only", "Docs/**/*.txt", "--only", "Docs/2019"},
     {"dest/Docs/2019/a.doc", "dest/Docs/2019/b.txt", "dest/Docs/2020/c.txt"}},
    {"ZipOnlyAFolderWithClearing", true,
     [](TempDir& dir, auto& zip) {
         // Clearing reaches only the chosen folder: stale.txt goes, while mine.txt and keep.txt
         // outside it stay.
         zip.Add("Docs/2019/a.txt", "a").Add("Docs/2020/b.txt", "b");
         dir.write("dest/Docs/mine.txt", "the user's, in a folder only partly chosen");
         dir.write("dest/Docs/2019/stale.txt", "s");
         dir.write("dest/Docs/2020/keep.txt", "k");
     },
     {"--only", "Docs/2019", "--clear-folders"}, {"dest/Docs/2019/a.txt"},
     {"dest/Docs/mine.txt", "dest/Docs/2020/keep.txt"}, {"dest/Docs/2019/stale.txt"}},
    {"FolderCopyOnlyADeepFile", false,
     [](TempDir& dir, auto&) {
         // The folder-copy form of a deep file selection, with the element Sub in the path.
         dir.write("Docs/Sub/2019/letter.txt", "l");
         dir.write("Docs/Sub/2019/other.txt", "o");
         dir.write("Docs/Sub/x.txt", "x");
         dir.write("Docs/b.txt", "b");
         dir.write("dest/Sub/2019/mine.txt", "m");
     },
     {"--only", "Sub/2019/letter.txt"}, {"dest/Sub/2019/letter.txt"}, {"dest/Sub/2019/mine.txt"}},
    {"FolderCopyOnlyADeepFolderNamedInAnotherCase", false,
     [](TempDir& dir, auto&) {
         // An empty folder inside the chosen folder is made, while 2020 and b.txt are not.
         dir.write("Docs/Sub/2019/a.txt", "a");
         dir.write("Docs/Sub/2019/sub/b.txt", "b");
         dir.mkdir("Docs/Sub/2019/empty");
         dir.write("Docs/Sub/2020/c.txt", "c");
         dir.write("Docs/b.txt", "b");
     },
     {"--only", "SUB/2019"}, {"dest/Sub/2019/a.txt", "dest/Sub/2019/sub/b.txt"}, {"dest/Sub/2019/empty"},
     {"dest/Sub/2020", "dest/b.txt"}},
    {"FolderCopyOnlyAPattern", false,
     [](TempDir& dir, auto&) {
         // Sub/none holds no match and must not be made.
         dir.write("Docs/Sub/p/a.jpg", "a");
         dir.write("Docs/Sub/p/b.png", "b");
         dir.write("Docs/Sub/q/r/C.JPG", "c");
         dir.write("Docs/Sub/none/d.png", "d");
         dir.write("Docs/b.txt", "b");
     },
     {"--only", "*.jpg"}, {"dest/Sub/p/a.jpg", "dest/Sub/q/r/C.JPG"}, {}, {"dest/Sub/none", "dest/b.txt"}},
    {"FolderCopyTwoOverlappingPatterns", false,
     [](TempDir& dir, auto&) {
         // The two selections join as in the ZIP case, leaving out d.doc.
         dir.write("Docs/Sub/2019/a.doc", "a");
         dir.write("Docs/Sub/2019/b.txt", "b");
         dir.write("Docs/Sub/2020/c.txt", "c");
         dir.write("Docs/Sub/2020/d.doc", "d");
         dir.write("Docs/b.txt", "b");
     },
     {"--only", "Sub/**/*.txt", "--only", "Sub/2019"},
     {"dest/Sub/2019/a.doc", "dest/Sub/2019/b.txt", "dest/Sub/2020/c.txt"}},
    {"FolderCopyOnlyAFolderWithClearing", false,
     [](TempDir& dir, auto&) {
         // As with ZIP, clearing stays inside Sub/2019.
         dir.write("Docs/Sub/2019/a.txt", "a");
         dir.write("Docs/Sub/2020/b.txt", "b");
         dir.write("dest/Sub/mine.txt", "the user's, in a folder only partly chosen");
         dir.write("dest/Sub/2019/stale.txt", "s");
         dir.write("dest/Sub/2020/keep.txt", "k");
     },
     {"--only", "Sub/2019", "--clear-folders"}, {"dest/Sub/2019/a.txt"}, {"dest/Sub/mine.txt", "dest/Sub/2020/keep.txt"},
     {"dest/Sub/2019/stale.txt"}},
};

class DryRunAgreement : public ::testing::TestWithParam<Case> {};

TEST_P(DryRunAgreement, TheDryRunTellsWhatTheRestorationDoes) {
    // Each case gets a fresh temporary folder.
    const Case& c = GetParam();
    TempDir dir;
    ziptest::ZipWriter zip;
    // The index is written first; the archive is written only after setup has added its entries.
    dir.write("Docs.lxi", indexwriter::BinaryIndex(indexwriter::DocsIndex(c.zip)).bytes());
    c.setup(dir, zip);
    if (c.zip) zip.WriteTo(dir.file("Docs.zip"));
    std::vector<std::string> arguments{"restore", "--json", "--to", dir.file("dest")};
    for (std::string option : c.options) {
        // Replaces the two characters "@/" by dir.file(""), e.g. "Docs=@/d1" becomes Docs=
        // followed by the temporary folder path and d1.
        if (const auto at = option.find('@'); at != std::string::npos) option.replace(at, 2, dir.file(""));
        arguments.push_back(option);
    }
    arguments.push_back(dir.file("Docs.lxi"));

    // The snapshot covers the whole temporary folder, backup included, so a change anywhere is
    // caught.
    const auto before = Snapshot(dir.path());
    std::vector<std::string> dryArguments = arguments;
    // The dry run's arguments differ only by --dry-run right after the command name.
    dryArguments.insert(dryArguments.begin() + 1, "--dry-run");
    const auto plan = RunCli(dryArguments);
    // Inodes are compared too, so even replacing a file with identical content would fail here.
    ASSERT_EQ(Snapshot(dir.path()), before) << "the dry run changed something";
    const auto restored = RunCli(arguments);
    const auto after = Snapshot(dir.path());

    // The status and the names of failed items must match between the two runs.
    EXPECT_EQ(plan.status, restored.status) << plan.out << restored.out << restored.err;
    EXPECT_EQ(StringsOf(ArrayOf(plan.out, "failed"), true), StringsOf(ArrayOf(restored.out, "failed"), true));

    Paths promised;
    // The dry run's write and replace lists together are the files it promises to touch.
    for (const char* key : {"write", "replace"}) {
        for (auto& path : StringsOf(ArrayOf(plan.out, key), false)) promised.insert(path);
    }
    Paths touched;  // files that are new or were replaced
    for (const auto& [path, inode] : after) {
        const auto earlier = before.find(path);
        // symlink_status judges a link as itself, so a link is counted as a file and not as the
        // folder it may point to.
        if (!fs::is_directory(fs::symlink_status(path)) && (earlier == before.end() || earlier->second != inode)) {
            touched.insert(path);
        }
    }
    EXPECT_EQ(promised, touched);

    Paths gone, promisedGone;
    // Every entry that vanished, including each one below a deleted folder, so the dry run must
    // list those too.
    for (const auto& [path, inode] : before) {
        if (!after.count(path)) gone.insert(path);
    }
    // A listed path still present must have been made again: a rewritten file or a folder.
    for (auto& path : StringsOf(ArrayOf(plan.out, "delete"), false)) {
        if (!after.count(path)) {
            promisedGone.insert(path);
        } else {
            // Deleted and made again by the restoration.
            EXPECT_TRUE(touched.count(path) || fs::is_directory(path)) << path;
        }
    }
    // Compares only the listed paths that really vanished with all that vanished.
    EXPECT_EQ(promisedGone, gone);

    // Cases without a written list skip this exact check.
    if (!c.written.empty()) {
        Paths written;
        for (const auto& path : c.written) written.insert(dir.file(path));
        EXPECT_EQ(touched, written);
    }
    // Paths in kept and absent are relative to the temporary folder, like written.
    for (const auto& path : c.kept) EXPECT_TRUE(after.count(dir.file(path))) << path << " is gone";
    for (const auto& path : c.absent) EXPECT_FALSE(after.count(dir.file(path))) << path << " is there";
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Backups, DryRunAgreement, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
