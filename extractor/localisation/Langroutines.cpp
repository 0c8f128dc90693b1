/*
 * Fetches a window's numbered message from its message translator under the key "Str" plus the
 * number, turning "\n" escapes into line breaks. It throws when there is no translator.
 */
#include "localisation/Langroutines.h"

#include <stdexcept>

#include "localisation/messages/MessageLists.h"
#include "localisation/SMLMsgLangRes.h"

namespace localisation {

std::string GetLangMessage(const TsmlMsgLangRes* messages, int number) {
    if (!messages) throw std::runtime_error("Strings resource not found");
    return ExpandLineBreaks(messages->GetResString("Str" + std::to_string(number)));
}

}  // namespace localisation
