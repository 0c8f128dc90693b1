/*
 * Checks the built-in message lists and the helpers that turn a stored message into the text a
 * message box shows. BuiltInMessage looks a text up by number in one list and gives an empty text
 * for any number outside it. ExpandLineBreaks turns the two characters backslash and n into a line
 * feed. FillPath and FillNumbered insert their arguments without scanning them again, and
 * PrepareMessage does both steps so that a backslash in the path stays as it is. The open-error
 * table maps each result code to a caption number and a text number in the main window list, plus
 * an icon and an owner, and FindOpenErrorMessage gives null for any code it lacks.
 */
#include "localisation/messages/MessageLists.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace localisation;

// ASSERT rather than EXPECT on the sizes stops the test before the lookups by constant when a list
// has changed length.
TEST(MessageLists, HoldTheBuiltInTextsAsStored) {
    ASSERT_EQ(MainWindowMessages().size(), 77u);
    ASSERT_EQ(IndexSelectionMessages().size(), 7u);
    // The expected texts are the stored strings exactly as kept, so an edit to a built-in text has
    // to be repeated here.
    EXPECT_EQ(BuiltInMessage(MainWindowMessages(), kMsgWrongOrCorruptedFile), "%s is either wrong or corruted file.");
    EXPECT_EQ(BuiltInMessage(MainWindowMessages(), kMsgCanceledByUser), "Operation canceled by user.");
    EXPECT_EQ(BuiltInMessage(MainWindowMessages(), kMsgFailedSuffix), " -- FAILED!");
    EXPECT_EQ(BuiltInMessage(MainWindowMessages(), kMsgAllFilesFilter), "All files");
    // The stored text keeps backslash and n as two characters.
    EXPECT_NE(BuiltInMessage(MainWindowMessages(), kMsgWrongFieldLength).find("record.\\nThis file"), std::string_view::npos);
    // The leading blanks of the labels belong to the text and must come back from the lookup.
    EXPECT_EQ(BuiltInMessage(IndexSelectionMessages(), kSelArchiveNameLabel), "  Archive name: ");
    EXPECT_EQ(BuiltInMessage(IndexSelectionMessages(), kSelLastUpdateLabel), "  Last update: ");
    EXPECT_EQ(BuiltInMessage(IndexSelectionMessages(), kSelUnknown), "Unknown");
}

// Numbered places take their arguments; others, and numbers without an
// argument, stay as written; an argument is not scanned again.
TEST(MessageLists, FillNumberedPutsEachArgumentInItsPlace) {
    // Each case holds a template, its arguments in order (%1 is the first), and the expected
    // result.
    const struct {
        const char* text;
        std::initializer_list<std::string_view> arguments;
        const char* filled;
    } cases[] = {
        {"Files: %1 of %2", {"3", "10"}, "Files: 3 of 10"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1 and %3", {"x"}, "x and %3"},
        {"100% %s %1%", {"%2"}, "100% %s %2%"},
        {"%", {"x"}, "%"},
    };
    // Example: "%2 before %1" with "a" and "b" puts the second argument "b" first, giving "b
    // before a". In the fourth case %1 becomes "%2", and that inserted "%2" is not replaced again.
    for (const auto& c : cases) EXPECT_EQ(FillNumbered(c.text, c.arguments), c.filled) << c.text;
}

// The valid numbers run from 0 to the size minus one: 77 is one past the end of the 77-entry main
// window list, 7 one past the 7-entry selection list, and -1 is rejected too.
TEST(MessageLists, NumbersOutsideAListGiveEmptyTexts) {
    EXPECT_EQ(BuiltInMessage(MainWindowMessages(), 77), "");
    EXPECT_EQ(BuiltInMessage(MainWindowMessages(), 99), "");
    EXPECT_EQ(BuiltInMessage(MainWindowMessages(), -1), "");
    EXPECT_EQ(BuiltInMessage(IndexSelectionMessages(), 7), "");
}

// One row of the expected table: the code, the caption and text after PrepareMessage, and the icon
// and owner the entry stores.
struct OpenErrorCase {
    std::int32_t code;
    const char* caption;
    const char* text;  // with the path "C:\new\tmp\x.lxi"
    MessageIcon icon;
    MessageOwner owner;
};

// The full message of every code, as a message box would show it, for a path
// that holds "\n" and "\t": neither may turn into a control character.
TEST(MessageLists, EveryOpenErrorCodeHasItsMessageBox) {
    // In C++ these escapes are plain backslashes, so the path holds backslash-n and backslash-t,
    // which must stay two characters each in the shown text.
    const std::string path = "C:\\new\\tmp\\x.lxi";
    using enum MessageIcon;
    const OpenErrorCase cases[] = {
        {-1, "Error", "File not open for reading", Warning, MessageOwner::Window},
        {-2, "Read error", "Error reading C:\\new\\tmp\\x.lxi. File is possibly broken.", Warning, MessageOwner::Window},
        {-3, "Wrong file format", "C:\\new\\tmp\\x.lxi is either wrong or corruted file.", Warning, MessageOwner::None},
        {-4, "Wrong data length",
         "C:\\new\\tmp\\x.lxi contains wrong field length record.\nThis file is either broken or it is not "
         "Lumavex backup index file. It cannot be imported.",
         Warning, MessageOwner::None},
        {-5, "Error importing file", "Cannot open file C:\\new\\tmp\\x.lxi for reading.", Warning, MessageOwner::None},
        {-6, "Wrong file format", "C:\\new\\tmp\\x.lxi is not a Lumavex backup index file.", Information,
         MessageOwner::None},
        {-7, "Wrong file version",
         "It is a file from a newer version of Lumavex. Cannot read it with this version.", Information,
         MessageOwner::None},
        {-101, "Error", "Archive index file does not exist.", Warning, MessageOwner::Window},
        {-102, "No data to restore", "No appropriate archive files or folders found for C:\\new\\tmp\\x.lxi.", Warning,
         MessageOwner::Window},
        {-103, "No data to restore",
         "There are no files or folders in the archive container denoted in C:\\new\\tmp\\x.lxi.", Warning,
         MessageOwner::Window},
        {-104, "Error", "Cannot create unzipper instance.", Warning, MessageOwner::Window},
    };
    // The loop only visits codes listed here, so this size check is what catches an entry added to
    // the table without a row.
    EXPECT_EQ(OpenErrorMessages().size(), std::size(cases));
    for (const auto& c : cases) {
        const OpenErrorMessage* entry = FindOpenErrorMessage(c.code);
        ASSERT_NE(entry, nullptr) << c.code;
        // The entry's caption and text are message numbers; each is looked up in the main window
        // list and then prepared with the path. For -4 the stored backslash-n becomes a real line
        // feed, while the path's own backslashes stay.
        EXPECT_EQ(PrepareMessage(BuiltInMessage(MainWindowMessages(), entry->caption), path), c.caption) << c.code;
        EXPECT_EQ(PrepareMessage(BuiltInMessage(MainWindowMessages(), entry->text), path), c.text) << c.code;
        EXPECT_EQ(entry->icon, c.icon) << c.code;
        EXPECT_EQ(entry->owner, c.owner) << c.code;
    }
}

// Codes just outside the two ranges (-8 after -1 to -7, and -100 and -105 around -101 to -104),
// zero, one and the smallest 32-bit value all give null.
TEST(MessageLists, CodesWithoutAnEntryShowNothing) {
    for (std::int32_t code : {0, 1, -8, -100, -105, -2147483647 - 1}) EXPECT_EQ(FindOpenErrorMessage(code), nullptr) << code;
}

// Only a backslash followed by a lowercase n becomes a line feed; a trailing backslash, \N and \t
// are copied as they stand. Two backslashes then n give one backslash followed by a line feed.
TEST(MessageLists, LineBreaksExpandLikeTheLookup) {
    EXPECT_EQ(ExpandLineBreaks("one\\ntwo"), "one\ntwo");
    EXPECT_EQ(ExpandLineBreaks("\\n\\n"), "\n\n");
    EXPECT_EQ(ExpandLineBreaks("one\\\\ntwo"), "one\\\ntwo");  // a doubled backslash leaves one
    EXPECT_EQ(ExpandLineBreaks("ends with \\"), "ends with \\");
    EXPECT_EQ(ExpandLineBreaks("\\N and \\t stay"), "\\N and \\t stay");
}

// Every %s takes the path; every other percent sequence, a lone % included, stays. Since the path
// is inserted without a second scan, a %s inside it stays literal, and in the last check its
// backslash-n is not expanded.
TEST(MessageLists, ThePathIsFilledInByPlainSubstitution) {
    EXPECT_EQ(FillPath("%s and %s", "p"), "p and p");
    EXPECT_EQ(FillPath("100% of %d %x %", "p"), "100% of %d %x %");
    EXPECT_EQ(FillPath("open %s", "a%sb%d"), "open a%sb%d");  // the path is not scanned again
    EXPECT_EQ(FillPath("no path", "p"), "no path");
    EXPECT_EQ(PrepareMessage("%s\\nx", "C:\\new"), "C:\\new\nx");
}

}  // namespace
