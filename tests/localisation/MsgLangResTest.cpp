// The base component's rules (owner, language file, brackets, read-or-write)
// and the message list with GetLangMessage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeComponents.h"
#include "LanguageFile.h"
#include "localisation/Langroutines.h"
#include "localisation/messages/MessageLists.h"
#include "localisation/SMLMsgLangRes.h"
#include "platform/IniFile.h"
#include "platform/ProgramPath.h"

namespace {

using localisation::GetLangMessage;
using localisation::OwnerKind;
using localisation::TsmlLangRes;
using localisation::TsmlMsgLangRes;
using loctest::LanguageFile;
using testing::ElementsAre;

// Runs the action and gives the what() text of any std::exception it throws, or "(no error)" when
// it returns, so tests compare error messages as plain strings.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// A window with a message list holding the given lines, configured as the
// program's windows store it, then pointed at the language file.
struct Window {
    // The component is still inactive while these settings and lines are applied, so none of them
    // starts a pass; the class name becomes the section that a pass reads.
    explicit Window(const std::string& langFileName, std::vector<std::string> lines = {},
                    std::string_view className = "TExtrMainForm")
        : form(loctest::MakeForm(className, "TestForm")), messages(new TsmlMsgLangRes(form.get())) {
        messages->SetIgnoreEmptyString(true);
        messages->SetAutoCreateMode(false);
        messages->SetAddBracket(true);
        messages->MsgList().Assign(lines);
        messages->SetLangFileName(langFileName);
    }
    // Declared before messages so it is built first, because the messages initializer passes
    // form.get() as owner.
    std::unique_ptr<ui::Component> form;
    // Window never deletes this pointer, and it must not be used after form is released.
    TsmlMsgLangRes* messages;  // owned by the form
};

// The components made here are never deleted by the test, because each is handed to its owner. The
// kind comes from the owner, so a form, a data module and a frame each give their own OwnerKind.
TEST(LangRes, AcceptsFormsDataModulesAndFramesOnly) {
    std::unique_ptr<ui::Component> form(loctest::MakeForm("TSomeForm", "SomeForm"));
    std::unique_ptr<ui::Component> module(loctest::MakeDataModule("Module"));
    auto* frame = loctest::MakeFrame(form.get(), "Frame");
    EXPECT_EQ((new TsmlMsgLangRes(form.get()))->GetOwnerKind(), OwnerKind::Form);
    EXPECT_EQ((new TsmlMsgLangRes(module.get()))->GetOwnerKind(), OwnerKind::DataModule);
    EXPECT_EQ((new TsmlMsgLangRes(frame))->GetOwnerKind(), OwnerKind::Frame);

    // A group box is none of the accepted kinds; the constructor throws, and the zero
    // ComponentCount shows the throw comes before the component is added to the owner.
    auto* panel = loctest::MakeGroupBox(form.get(), "Panel");
    EXPECT_EQ(ErrorOf([&] { TsmlMsgLangRes rejected(panel); }), "Owner must be a Form or a DataModule!");
    EXPECT_EQ(panel->ComponentCount(), 0);  // the rejected component never joined
    EXPECT_EQ(ErrorOf([] { TsmlMsgLangRes rejected(nullptr); }), "Owner must be a Form or a DataModule!");
}

// A new component is inactive, uses the bare "DefLang.ini", keeps empty strings, auto-creates
// keys, adds no brackets and reads the section named after the owner's class.
TEST(LangRes, DefaultsAndLanguageFileName) {
    std::unique_ptr<ui::Component> form(loctest::MakeForm("TSomeForm", "SomeForm"));
    TsmlMsgLangRes* res = new TsmlMsgLangRes(form.get());
    EXPECT_FALSE(res->Active());
    EXPECT_EQ(res->LangFileName(), "DefLang.ini");
    EXPECT_EQ(res->LanguageFile(), "DefLang.ini");  // bare: left to the INI layer's own rule
    EXPECT_FALSE(res->IgnoreEmptyString());
    EXPECT_TRUE(res->AutoCreateMode());
    EXPECT_FALSE(res->AddBracket());
    EXPECT_EQ(res->SectionName(), "TSomeForm");

    // A name set later gets the program folder in front: "Extractor.lng" resolves to
    // ProgramFolder() + "Extractor.lng", while LangFileName keeps the name as given.
    res->SetLangFileName("Extractor.lng");
    EXPECT_EQ(res->LanguageFile(), platform::ProgramFolder() + "Extractor.lng");
    EXPECT_EQ(res->LangFileName(), "Extractor.lng");
}

TEST(LangRes, BracketsComeOffWhatIsReadAndGoOnWhatIsWritten) {
    const struct {
        const char* text;
        const char* processed;
    } cases[] = {
        {"<a>", "a"},       {"<>", ""},       {"<  two blanks >", "  two blanks "}, {"<<a>>", "<a>"},
        {"<no end", "<no end"}, {"no start>", "no start>"}, {"<", "<"}, {">", ">"}, {"", ""}, {"plain", "plain"},
    };
    // Exactly one outer pair comes off, and only when the text both starts with < and ends with >:
    // "<<a>>" gives "<a>", while a lone "<" or ">" and an unclosed "<no end" stay as they are.
    for (const auto& c : cases) EXPECT_EQ(TsmlLangRes::ProcessedStr(c.text), c.processed) << c.text;

    std::unique_ptr<ui::Component> form(loctest::MakeForm("TSomeForm", "SomeForm"));
    TsmlMsgLangRes* res = new TsmlMsgLangRes(form.get());
    // Without AddBracket the text comes back unchanged, blanks included; with it, even an empty
    // text becomes "<>".
    EXPECT_EQ(res->UnProcessedStr(" x "), " x ");
    res->SetAddBracket(true);
    EXPECT_EQ(res->UnProcessedStr(" x "), "< x >");
    EXPECT_EQ(res->UnProcessedStr(""), "<>");
}

// The read-or-write rule: what comes back and what the file holds afterwards.
TEST(LangRes, ReadOrWriteRule) {
    const struct {
        const char* fileValue;  // nullptr: no such key
        bool autoCreate;
        bool ignoreEmpty;
        const char* builtIn;
        const char* result;
        const char* written;  // the key's raw value afterwards; nullptr: still no such key
    } cases[] = {
        {"Fichier", true, false, "File", "Fichier", "Fichier"},
        {"<  Nom: >", true, false, "Name", "  Nom: ", "<  Nom: >"},
        {"<>", true, false, "File", "", "<>"},  // an empty translation is not missing: nothing written
        {nullptr, false, false, "File", "", nullptr},
        {nullptr, true, false, "File", "", "<File>"},
        {"", true, false, "File", "", "<File>"},
        {nullptr, true, true, "File", "", "<File>"},
        {nullptr, true, true, "", "", nullptr},
        {nullptr, true, false, "", "", "<>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("value ") + (c.fileValue ? c.fileValue : "(none)") + " builtIn " + c.builtIn);
        // Each case gets a fresh file and a fresh form, so a key written by one case cannot leak
        // into the next.
        LanguageFile file(c.fileValue ? std::string("[TSomeForm]\nKey=") + c.fileValue + "\n" : "[TSomeForm]\n");
        std::unique_ptr<ui::Component> form(loctest::MakeForm("TSomeForm", "SomeForm"));
        TsmlMsgLangRes* res = new TsmlMsgLangRes(form.get());
        res->SetLangFileName(file.name());
        res->SetAutoCreateMode(c.autoCreate);
        res->SetIgnoreEmptyString(c.ignoreEmpty);
        res->SetAddBracket(true);
        EXPECT_EQ(res->RegisterKeyValueToFile("Key", c.builtIn), c.result);
        // Listing every key of the section also shows that nothing besides "Key" was written.
        const auto keys = loctest::KeysOfSection(file.read(), "TSomeForm");
        if (c.written) {
            ASSERT_THAT(keys, ElementsAre("Key"));
            EXPECT_EQ(loctest::RawValue(file.read(), "TSomeForm", "Key"), c.written);
        } else {
            EXPECT_TRUE(keys.empty());
        }
    }
}

// With auto-create on, activation writes the list's keys, and a file in a folder that does not
// exist cannot be written, so the pass throws.
TEST(LangRes, WriteFailureEndsThePassWithTheFilesPath) {
    std::unique_ptr<ui::Component> form(loctest::MakeForm("TSomeForm", "SomeForm"));
    TsmlMsgLangRes* res = new TsmlMsgLangRes(form.get());
    res->MsgList().Assign({"Str0=Error", "Str1=Other"});
    res->SetLangFileName("no-such-folder-for-loctest/x.lng");
    // The message names LanguageFile(), the resolved path, not the name that was set.
    EXPECT_EQ(ErrorOf([&] { res->SetActive(true); }), "Unable to write to " + res->LanguageFile());

    // The failed pass left the component usable: without auto-create, changes start passes again.
    LanguageFile file("[TSomeForm]\nStr2=Zwei\n");
    // Turning auto-create off first means the next pass only reads. "Zwei" coming back shows the
    // component still counts as active after the failed pass, since an inactive component passes
    // on no list change.
    res->SetAutoCreateMode(false);
    res->SetLangFileName(file.name());
    res->MsgList().Add("Str2=Two");
    EXPECT_EQ(res->GetResString("Str2"), "Zwei");
}

// The section name matches regardless of case, so "tsomeform" erases [TSomeForm] and nothing else.
TEST(LangRes, UnRegisterErasesOneSectionAndSwallowsFailures) {
    LanguageFile file("[TSomeForm]\nStr0=A\n[TOther]\nStr0=B\n");
    std::unique_ptr<ui::Component> form(loctest::MakeForm("TSomeForm", "SomeForm"));
    TsmlMsgLangRes* res = new TsmlMsgLangRes(form.get());
    res->SetLangFileName(file.name());
    res->UnRegister("tsomeform");
    EXPECT_TRUE(loctest::KeysOfSection(file.read(), "TSomeForm").empty());
    EXPECT_THAT(loctest::KeysOfSection(file.read(), "TOther"), ElementsAre("Str0"));

    res->SetLangFileName("no-such-folder-for-loctest/x.lng");
    EXPECT_NO_THROW(res->UnRegister("TSomeForm"));
}

// Window ignores empty strings, so "Str5=<>" and the empty Str27 keep their built-in texts. The
// key lookup ignores case, so "str28" translates Str28, its unbracketed value is trimmed, and the
// list keeps its own key spelling. Str1 stays because only the owner's class section is read.
TEST(MsgLangRes, ActivationTranslatesFromTheOwnersSectionOnly) {
    LanguageFile file(
        "[TExtrMainForm]\n"
        "Str0=Fehler\n"
        "Str5=<>\n"
        "Str27=\n"
        "str28=  case and blanks  \n"
        "[TExtrArchiveSelectionForm]\n"
        "Str1=not for the main window\n");
    Window w(file.name(), {"Str0=Error", "Str1=File not open for reading", "Str5=Wrong file format",
                           "Str27=Operation canceled by user.", "Str28=Operation completed successfully."});
    // GetResString reads the list as it stands now, so before a pass it gives the built-in text.
    EXPECT_EQ(w.messages->GetResString("Str0"), "Error");  // not active yet
    w.messages->SetActive(true);
    EXPECT_THAT(w.messages->MsgList().Lines(),
                ElementsAre("Str0=Fehler", "Str1=File not open for reading", "Str5=Wrong file format",
                            "Str27=Operation canceled by user.", "Str28=case and blanks"));
}

// Window turns auto-create off, so a missing file is only read and never created.
TEST(MsgLangRes, NoLanguageFileKeepsTheBuiltInTexts) {
    LanguageFile absent;  // never written
    Window w(absent.name(), {"Str27=Operation canceled by user.", "Str31= -- FAILED!"});
    w.messages->SetActive(true);
    EXPECT_EQ(GetLangMessage(w.messages, 27), "Operation canceled by user.");
    EXPECT_EQ(GetLangMessage(w.messages, 31), " -- FAILED!");
    EXPECT_FALSE(absent.exists());  // the program's configuration never writes
}

// Brackets keep Str0's blanks, the unbracketed Str6 is trimmed to "Mise a jour :", and "<Inconnu",
// lacking a closing bracket, keeps its "<".
TEST(MsgLangRes, BracketsKeepBlanksThatTrimmingWouldLose) {
    LanguageFile file("[TExtrArchiveSelectionForm]\nStr0=<  Nom de l'archive : >\nStr6=  Mise a jour :  \nStr5=<Inconnu\n");
    Window w(file.name(), {"Str0=  Archive name: ", "Str5=Unknown", "Str6=  Last update: "}, "TExtrArchiveSelectionForm");
    w.messages->SetActive(true);
    EXPECT_EQ(GetLangMessage(w.messages, 0), "  Nom de l'archive : ");
    EXPECT_EQ(GetLangMessage(w.messages, 5), "<Inconnu");
    EXPECT_EQ(GetLangMessage(w.messages, 6), "Mise a jour :");
}

TEST(MsgLangRes, ChangesStartPassesOnlyWhileActive) {
    LanguageFile file("[TExtrMainForm]\nStr0=Fehler\nStr1=Eins\n");
    Window w(file.name(), {"Str0=Error"});
    // A change while inactive starts no pass, so the file's "Eins" is not read yet.
    w.messages->MsgList().Add("Str1=One");  // inactive: no pass
    EXPECT_EQ(w.messages->GetResString("Str1"), "One");
    w.messages->SetActive(true);
    EXPECT_EQ(w.messages->GetResString("Str0"), "Fehler");

    file.write("[TExtrMainForm]\nStr0=Fehler\nStr2=Zwei\nStr3=Drei\n");
    // While active, adding a line makes a pass over the rewritten file, so Str2 becomes "Zwei".
    w.messages->MsgList().Add("Str2=Two");  // a list change while active
    EXPECT_EQ(w.messages->GetResString("Str2"), "Zwei");
    ui::TStrings copied{"Str3=Three", "Str1=One"};
    // Str1 is no longer in the file, so the pass leaves its built-in "One".
    w.messages->SetMsgList(copied);  // assignment copies the lines, then passes
    EXPECT_THAT(w.messages->MsgList().Lines(), ElementsAre("Str3=Drei", "Str1=One"));
    EXPECT_THAT(copied.Lines(), ElementsAre("Str3=Three", "Str1=One"));

    // AddBracket starts no pass; the other settings do.
    file.write("[TExtrMainForm]\nStr1=Uno\n");
    // The file now says "Uno", but no pass runs here, so the list still reads "One".
    w.messages->SetAddBracket(false);
    EXPECT_EQ(w.messages->GetResString("Str1"), "One");
    w.messages->SetIgnoreEmptyString(false);
    EXPECT_EQ(w.messages->GetResString("Str1"), "Uno");
    file.write("[TExtrMainForm]\nStr1=Un\n");
    // Setting the same file name again still starts a pass, which picks up "Un".
    w.messages->SetLangFileName(file.name());
    EXPECT_EQ(w.messages->GetResString("Str1"), "Un");
}

// The list is translated in place, so the built-in "Error" is gone after the first pass.
// Deactivating neither restores nor rereads anything, and the second pass keeps "Fehler" because
// Str0 has no key in the file any more.
TEST(MsgLangRes, ReactivationRunsAgainAndNeverRestoresTheBuiltInTexts) {
    LanguageFile file("[TExtrMainForm]\nStr0=Fehler\n");
    Window w(file.name(), {"Str0=Error", "Str1=Other"});
    w.messages->SetActive(true);
    file.write("[TExtrMainForm]\nStr1=Andere\n");  // Str0 removed
    w.messages->SetActive(false);
    EXPECT_EQ(w.messages->GetResString("Str1"), "Other");  // deactivating undoes and redoes nothing
    w.messages->SetActive(true);
    EXPECT_THAT(w.messages->MsgList().Lines(), ElementsAre("Str0=Fehler", "Str1=Andere"));
}

// Auto-create writes what a translator would read back unchanged, blanks included.
TEST(MsgLangRes, AutoCreatedFileRoundTrips) {
    // The writer's inner scope ends before reading, which destroys its form and the component with
    // it.
    LanguageFile file;
    const std::vector<std::string> lines{"Str0=  Archive name: ", "Str1=Plain", "Str2=", "Str3=a=b"};
    {
        Window writer(file.name(), lines);
        writer.messages->SetAutoCreateMode(true);
        writer.messages->SetActive(true);
    }
    // Str2 is missing because the empty built-in text is not written while empty strings are
    // ignored.
    EXPECT_THAT(loctest::KeysOfSection(file.read(), "TExtrMainForm"), ElementsAre("Str0", "Str1", "Str3"));
    Window reader(file.name(), {"Str0=x", "Str1=x", "Str2=x", "Str3=x"});
    reader.messages->SetActive(true);
    // Str0's blanks survive because the value was written in brackets; Str3 shows that a value may
    // itself hold "=", and Str2, having no key, keeps "x".
    EXPECT_THAT(reader.messages->MsgList().Lines(), ElementsAre("Str0=  Archive name: ", "Str1=Plain", "Str2=x", "Str3=a=b"));
}

TEST(MsgLangRes, GetResStringByNameAndIndex) {
    std::unique_ptr<ui::Component> form(loctest::MakeForm("TSomeForm", "SomeForm"));
    TsmlMsgLangRes* res = new TsmlMsgLangRes(form.get());
    res->MsgList().Assign({"no equals sign", "Str1=first", "STR1=second", "Str2=a=b", "Str3="});
    EXPECT_EQ(res->GetResString("str1"), "first");
    EXPECT_EQ(res->GetResString("Str2"), "a=b");
    EXPECT_EQ(res->GetResString("Str3"), "");
    EXPECT_EQ(res->GetResString("no equals sign"), "");
    EXPECT_EQ(res->GetResString("Str9"), "");
    EXPECT_EQ(res->GetResString(0), "");
    EXPECT_EQ(res->GetResString(2), "second");
    EXPECT_EQ(res->GetResString(-1), "");
    EXPECT_EQ(res->GetResString(5), "");
}

TEST(GetLangMessage, NeedsAComponentAndGivesEmptyForUnknownNumbers) {
    // A null component throws instead of giving a text.
    EXPECT_EQ(ErrorOf([] { GetLangMessage(nullptr, 0); }), "Strings resource not found");
    LanguageFile absent;
    Window w(absent.name(), {"Str0=Error"});
    w.messages->SetActive(true);
    EXPECT_EQ(GetLangMessage(w.messages, 0), "Error");
    // Number 99 looks for a "Str99" line that the list lacks, and -1 gives "" too.
    EXPECT_EQ(GetLangMessage(w.messages, 99), "");
    EXPECT_EQ(GetLangMessage(w.messages, -1), "");
}

// The stored values are written raw into the file; GetLangMessage expands backslash-n in the same
// way ExpandLineBreaks does, so "n\" keeps its trailing backslash.
TEST(GetLangMessage, BackslashNBecomesALineFeed) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {R"(one\ntwo)", "one\ntwo"},
        {R"(one\\ntwo)", "one\\\ntwo"},  // doubled backslash: one stays at the end of the first line
        {R"(\n\n)", "\n\n"},
        {R"(\nstart and end\n)", "\nstart and end\n"},
        {R"(trailing\)", "trailing\\"},
        {R"(\N and \t stay)", "\\N and \\t stay"},
        {R"(n\)", "n\\"},
    };
    for (const auto& c : cases) {
        LanguageFile file(std::string("[TExtrMainForm]\nStr6=") + c.stored + "\n");
        Window w(file.name(), {"Str6=built in"});
        w.messages->SetActive(true);
        EXPECT_EQ(GetLangMessage(w.messages, 6), c.shown) << c.stored;
    }
}

// A translation is data, never a format: every "%" sequence comes back as it stands.
TEST(GetLangMessage, PercentSequencesInTranslationsStayAsTheyAre) {
    // The text comes back byte for byte, so it is never used as a format string.
    const std::string hostile = "%s %d %n %% %x %p %08.3f %*s %1$s %ls %";
    LanguageFile file("[TExtrMainForm]\nStr2=" + hostile + "\n");
    Window w(file.name(), {"Str2=Error reading %s. File is possibly broken."});
    w.messages->SetActive(true);
    EXPECT_EQ(GetLangMessage(w.messages, 2), hostile);
}

// What a caller shows: the looked-up text with "%s" filled by plain substitution.
TEST(GetLangMessage, FilledMessagesReplaceOnlyPercentS) {
    // In the C++ source "\\n" puts backslash-n into the file, and the lookup makes it a line feed.
    // FillPath then puts the path at both %s and leaves %d, %n and %% alone; the path's own %s and
    // backslash-n stay literal.
    LanguageFile file("[TExtrMainForm]\nStr8=<%d files: %s\\n%n%% done %s>\n");
    Window w(file.name(), {"Str8=Cannot open file %s for reading."});
    w.messages->SetActive(true);
    const std::string path = "C:\\100%s %d\\n.lxi";
    EXPECT_EQ(localisation::FillPath(GetLangMessage(w.messages, 8), path),
              "%d files: " + path + "\n%n%% done " + path);

    // With no file, the built-in text is what gets filled.
    LanguageFile none;
    Window untranslated(none.name(), {"Str8=Cannot open file %s for reading."});
    untranslated.messages->SetActive(true);
    EXPECT_EQ(localisation::FillPath(GetLangMessage(untranslated.messages, 8), "a.lxi"),
              "Cannot open file a.lxi for reading.");
}

}  // namespace
