// Language files are user data: any bytes must leave the translators and the
// message lookup in one piece. Each input becomes the language file of a small
// window whose translators then run a pass.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "localisation/Langroutines.h"
#include "localisation/messages/MessageLists.h"
#include "localisation/SMLFormLangRes.h"
#include "localisation/SMLMsgLangRes.h"
#include "platform/IniFile.h"
#include "platform/ProgramPath.h"

namespace {

// Publishes Caption, Hint, Lines and Font so the translators have string, string-list and font
// properties to read and set; the lambdas capture this, so the published Caption and Hint read and
// write this object's own members.
class Control : public ui::Component {
public:
    Control(ui::Component* owner, std::string name, std::string_view kind) : ui::Component(owner, std::move(name), {kind}) {
        PublishString("Caption", [this] { return caption; }, [this](const std::string& v) { caption = v; });
        PublishString("Hint", [this] { return hint; }, [this](const std::string& v) { hint = v; });
        PublishStrings("Lines", &lines);
        PublishFont("Font", &font);
    }
    // Non-empty defaults give the translators existing text to replace.
    std::string caption = "Caption", hint;
    ui::TStrings lines{"one", "two"};
    ui::TFont font;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)platform::ParseIniInteger(bytes);

    // Computed once per process, so every input overwrites the same file in the program folder.
    static const std::string name = "fuzz-" + std::to_string(reinterpret_cast<std::uintptr_t>(&name)) + ".lng";
    // Writes the input bytes unchanged; binary mode keeps line ends as they are.
    std::ofstream(platform::ProgramFolder() + name, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    // The button and both translators get form as their owner and are not deleted here.
    auto form = std::make_unique<Control>(nullptr, "Form", "TForm");
    new Control(form.get(), "Btn", "TButton");
    auto* translator = new localisation::TsmlFormLangRes(form.get());
    auto* messages = new localisation::TsmlMsgLangRes(form.get());
    // Both translators get the same settings, all before activation: no auto-created file,
    // brackets on, and the fuzzed file's name.
    for (localisation::TsmlLangRes* c : {static_cast<localisation::TsmlLangRes*>(translator),
                                         static_cast<localisation::TsmlLangRes*>(messages)}) {
        c->SetAutoCreateMode(false);
        c->SetAddBracket(true);
        c->SetLangFileName(name);
    }
    translator->SetStringProperties({"Caption", "Hint"});
    translator->SetStringsProperties({"Lines"});
    // Three messages, Str0 to Str2, which the loop below looks up by index 0 to 2.
    messages->MsgList().Assign({"Str0=Error", "Str1=%s is not a file.", "Str2= -- FAILED!"});
    // Activation comes last, after the property names and the message list are set.
    translator->SetActive(true);
    messages->SetActive(true);
    // Runs each looked-up message through FillPath with a template holding %s; only crashes and
    // sanitizer reports count, so the results are discarded.
    for (int n = 0; n < 3; ++n) (void)localisation::FillPath(localisation::GetLangMessage(messages, n), "C:\\%s\\n");
    return 0;
}
