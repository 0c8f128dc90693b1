// Paths and patterns of a selection: what each takes, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Path.h"
#include "restoration/plan/ItemSelection.h"

namespace {

using Take = ItemSelection::Take;

// Parses one pattern for a test case. A parse error is recorded as a failure that shows the text,
// but the parsed pattern is still returned so the case runs on.
PathPattern Pattern(std::string_view text) {
    auto parsed = PathPattern::Parse(text);
    EXPECT_EQ(parsed.error, "") << text;
    return parsed.pattern;
}

// One table row: a pattern, the paths it must match and the paths it must not match, all written
// with '/' between names.
struct MatchCase {
    const char* pattern;
    std::vector<const char*> matched;
    std::vector<const char*> notMatched;
};

// The rows show that letter case is ignored: "documents" matches "Documents", and "summer.JPG"
// matches "*.jpg". A trailing "/", a leading "./" and a doubled "/" are dropped, so
// "./Documents//2019" reads as "Documents/2019".
const MatchCase kMatchCases[] = {
    // A plain name is a path of depth one: an element, never a deeper namesake.
    {"Documents", {"Documents", "documents"}, {"Desktop/Documents", "Documents/a.txt", "Doc"}},
    {"Documents/2019/letter.txt", {"Documents/2019/letter.txt", "DOCUMENTS/2019/Letter.TXT"},
     {"Documents/2019", "Documents/2019/letter.txt.bak", "Other/Documents/2019/letter.txt"}},
    {"Documents/", {"Documents"}, {"Documents/a"}},
    {"./Documents//2019", {"Documents/2019"}, {"Documents"}},
    // Without "/", a pattern matches a name at any depth.
    {"*.jpg", {"a.jpg", "Pictures/2019/summer.JPG", "x.jpg"}, {"a.jpeg", "a.jpg/inside.txt", "jpg"}},
    {"?.txt", {"a.txt", "D/é.txt"}, {"ab.txt", ".txt"}},
    {"*é*", {"CAFé.txt", "é"}, {"cafe.txt"}},
    // "*" and "?" stay within one name.
    {"Documents/*.txt", {"Documents/a.txt"}, {"Documents/sub/a.txt", "a.txt"}},
    {"*/letter.txt", {"Documents/letter.txt"}, {"letter.txt", "A/B/letter.txt"}},
    // "**" is any number of folders, none too.
    {"**/letter.txt", {"letter.txt", "A/letter.txt", "A/B/C/letter.txt"}, {"A/letter.txt/x", "A/aletter.txt"}},
    {"Documents/**/*.txt", {"Documents/a.txt", "Documents/x/y/a.txt"}, {"Other/a.txt", "Documents"}},
    {"Documents/**", {"Documents", "Documents/x/y"}, {"Documentsx"}},
    {"a*b*c", {"abc", "aXbYc", "abbbc", "abcbc"}, {"abcb", "acb"}},
};

class Matching : public testing::TestWithParam<MatchCase> {};

// Every matched path must match and every notMatched path must not. The message names the pattern
// and the path, so a failing row can be found in the table.
TEST_P(Matching, TakesExactlyTheItemsItNames) {
    const auto pattern = Pattern(GetParam().pattern);
    for (const char* path : GetParam().matched) EXPECT_TRUE(pattern.Matches(path)) << GetParam().pattern << " against " << path;
    for (const char* path : GetParam().notMatched) EXPECT_FALSE(pattern.Matches(path)) << GetParam().pattern << " against " << path;
}

// Names each instance "Case" plus its index in kMatchCases. For example, the "*.jpg" row is Case4.
INSTANTIATE_TEST_SUITE_P(PathPattern, Matching, testing::ValuesIn(kMatchCases), [](const auto& info) {
    return "Case" + std::to_string(info.index);
});

// errorPart only has to appear somewhere in the error text. takesEverything tells whether the
// parser also flags the text as selecting the whole backup, and it defaults to false.
struct RefusalCase {
    const char* text;
    const char* errorPart;
    bool takesEverything = false;
};

const RefusalCase kRefusals[] = {
    {"", "empty"},
    {"**", "take everything", true},
    {"**/**/", "take everything", true},
    {"Documents/../..", "'..'"},
    {"..", "'..'"},
    {"/Documents", "not with '/'"},
    {"/", "not with '/'"},
    {".", "no item"},
    {"./", "no item"},
};

// The check uses find, so the wording around each expected part may change without breaking the
// test.
TEST(PathPattern, RefusesWhatCannotNameItemsOfTheBackup) {
    for (const auto& refusal : kRefusals) {
        const auto parsed = PathPattern::Parse(refusal.text);
        EXPECT_NE(parsed.error.find(refusal.errorPart), std::string::npos)
            << "'" << refusal.text << "': " << parsed.error;
        EXPECT_EQ(parsed.takesEverything, refusal.takesEverything) << refusal.text;
    }
}

// The path starts with one name and the loop adds 62 more, making 63 names. That path parses and
// matches itself only. A 64th name makes the path longer than the pattern, and parsing the longer
// text is refused.
TEST(PathPattern, TakesPathsUpToSixtyThreeNamesDeep) {
    std::string path = "a";
    for (int depth = 2; depth <= 63; ++depth) path += "/a";
    ASSERT_EQ(PathPattern::Parse(path).error, "");
    EXPECT_TRUE(PathPattern::Parse(path).pattern.Matches(path));
    EXPECT_FALSE(PathPattern::Parse(path).pattern.Matches(path + "/a"));
    EXPECT_NE(PathPattern::Parse(path + "/a").error.find("more than 63 names"), std::string::npos);
}

// Where the platform separator is '/', a backslash is refused with a hint to use '/'. Elsewhere it
// separates names just like '/', and a leading backslash is refused as a rooted path.
TEST(PathPattern, ABackslashIsASeparatorOnlyWhereThePlatformUsesIt) {
    const auto parsed = PathPattern::Parse("Documents\\letter.txt");
    if (platform::kPathSeparator == '/') {
        EXPECT_NE(parsed.error.find("separate names with '/'"), std::string::npos) << parsed.error;
    } else {
        ASSERT_EQ(parsed.error, "");
        EXPECT_TRUE(parsed.pattern.Matches("Documents/letter.txt"));
        EXPECT_NE(PathPattern::Parse("\\Documents").error, "");
    }
}

// Text gives back the input unchanged, letter case included, so messages show what the user typed.
TEST(PathPattern, KeepsTheTextAsGivenForMessages) {
    EXPECT_EQ(Pattern("Docs/*.TXT").Text(), "Docs/*.TXT");
}

// What a walk is told of each folder, and whether a file is taken.
struct SelectionCase {
    // The patterns are all added to one selection. Each folder is paired with its expected Take
    // and each file with whether it is taken.
    std::vector<const char*> patterns;
    std::vector<std::pair<const char*, Take>> folders;
    std::vector<std::pair<const char*, bool>> files;
};

const SelectionCase kSelections[] = {
    {{"Documents/2019/letter.txt"},
     {{"Documents", Take::Some}, {"Documents/2019", Take::Some}, {"Documents/2020", Take::None}, {"Music", Take::None},
      {"Documents/2019/letter.txt", Take::All}},
     {{"Documents/2019/letter.txt", true}, {"Documents/2019/other.txt", false}, {"Documents/a.txt", false}}},
    {{"Documents/2019"},
     {{"Documents", Take::Some}, {"Documents/2019", Take::All}, {"Documents/2019/deep/er", Take::All},
      {"Documents/2018", Take::None}},
     {{"Documents/2019/deep/x.txt", true}, {"Documents/x.txt", false}}},
    {{"*.jpg"},
     {{"Pictures", Take::Some}, {"Pictures/old.JPG", Take::All}, {"Pictures/old.JPG/x", Take::All}},
     {{"Pictures/a/b/c.jpg", true}, {"Pictures/old.JPG/inside.txt", true}, {"Pictures/c.png", false}}},
    // Two overlapping patterns: the wider one decides.
    {{"Documents/**/*.txt", "Documents/2019"},
     {{"Documents", Take::Some}, {"Documents/2019", Take::All}, {"Documents/2020", Take::Some}, {"Music", Take::None}},
     {{"Documents/2019/a.doc", true}, {"Documents/2020/a.txt", true}, {"Documents/2020/a.doc", false}}},
    {{"Documents"}, {{"Documents", Take::All}, {"Music", Take::None}}, {{"Documents/a/b", true}, {"Music/a", false}}},
};

// All cases run in one test. The joined pattern text labels each failure with its case.
TEST(ItemSelection, TellsAWalkWhichFoldersToEnterAndWhichFilesToTake) {
    for (const auto& selectionCase : kSelections) {
        ItemSelection selection;
        std::string patterns;
        for (const char* text : selectionCase.patterns) {
            selection.Add(Pattern(text));
            patterns += std::string(" ") + text;
        }
        for (const auto& [folder, take] : selectionCase.folders) {
            EXPECT_EQ(selection.TakesFolder(folder), take) << patterns << ": folder " << folder;
        }
        for (const auto& [file, taken] : selectionCase.files) {
            EXPECT_EQ(selection.TakesFile(file), taken) << patterns << ": file " << file;
        }
    }
}

// A selection is empty until the first Add, and Patterns keeps each pattern added.
TEST(ItemSelection, AnEmptySelectionIsEmpty) {
    ItemSelection selection;
    EXPECT_TRUE(selection.Empty());
    selection.Add(Pattern("a"));
    EXPECT_FALSE(selection.Empty());
    EXPECT_EQ(selection.Patterns().size(), 1u);
}

// Platform separators become '/' and a trailing separator is dropped. For example, "Documents" sep
// "2019" sep gives "Documents/2019".
TEST(ItemSelection, NamesItemsWithSlashesAndNoSeparatorAtTheEnd) {
    const std::string sep(1, platform::kPathSeparator);
    EXPECT_EQ(SelectionPathOf("Documents" + sep + "2019" + sep), "Documents/2019");
    EXPECT_EQ(SelectionPathOf("a.txt"), "a.txt");
}

}  // namespace
