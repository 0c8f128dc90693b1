/*
 * Each error code maps, through one table, to an error class and a function that throws. Fail
 * looks the code up and throws an exception that is both the public class and an ItemError, so
 * callers can catch by the public type while ReportOf recovers the class, code and system text.
 * FailureOf captures such an exception for later use.
 */
#include "restoration/zip/ZipErrors.h"

#include <array>
#include <utility>

namespace zip {
namespace {

// Public is listed before ItemError, so it is built first and systemText is read for the message
// before the ItemError base moves it away; swapping the bases would leave the message without the
// system text.
template <class Public>
class Raised final : public Public, public ItemError {
public:
    // With message "X" and system text "Y", the public message becomes "X: Y"; with empty system
    // text it stays "X".
    Raised(const std::string& message, TZipErrorCode code, std::string systemText)
        : Public(systemText.empty() ? message : message + ": " + systemText), ItemError(code, std::move(systemText)) {}
};

template <class Public>
void Raise(const std::string& message, TZipErrorCode code, std::string systemText) {
    throw Raised<Public>(message, code, std::move(systemText));
}

struct Rule {
    TZipErrorCode code;
    TErrorClass errorClass;
    void (*raise)(const std::string& message, TZipErrorCode code, std::string systemText);
};

using enum TErrorClass;

constexpr std::array kRules = {
    Rule{zecDamagedData, ecArchive, Raise<DamagedArchive>},
    Rule{zecInvalidMethod, ecArchive, Raise<EZipInvalidMethod>},
    Rule{zecVersion, ecArchive, Raise<EZipVersion>},
    Rule{zecEncrypted, ecArchive, Raise<EZipInvalidPassword>},
    Rule{zecUnsafeName, ecOther, Raise<EArchiveException>},
    Rule{zecLinkInPath, ecFileCreateError, Raise<EArchiveException>},
    Rule{zecNoSuchDirectory, ecFileCreateError, Raise<ENoSuchDirectory>},
    Rule{zecCannotCreateFolder, ecFileCreateError, Raise<EArchiveException>},
    Rule{zecCannotCreateFile, ecFileCreateError, Raise<EArchiveException>},
    Rule{zecWriteFailed, ecInOutError, Raise<EArchiveException>},
    Rule{zecReadFailed, ecInOutError, Raise<ArchiveReadError>},
    Rule{zecBadCRC, ecArchive, Raise<EZipBadCRC>},
};

// This is a linear search over the table. A code with no row ends the program, so any new
// TZipErrorCode needs a row in kRules.
const Rule& RuleOf(TZipErrorCode code) {
    for (const Rule& rule : kRules)
        if (rule.code == code) return rule;
    std::terminate();  // every code has its rule
}

}  // namespace

TErrorClass ClassOf(TZipErrorCode code) { return RuleOf(code).errorClass; }

TErrorClass ItemError::ErrorClass() const { return ClassOf(code_); }

void Fail(TZipErrorCode code, const std::string& message, std::string systemText) {
    RuleOf(code).raise(message, code, std::move(systemText));
    std::terminate();  // raise always throws
}

std::string DamagedText(const std::string& what) { return "Damaged archive: " + what; }

void FailDamaged(const std::string& what) { Fail(zecDamagedData, DamagedText(what)); }

// The failure is rethrown only to test its type. Any exception not raised through Fail, an abort
// for example, reports as ecOther with code 0 and no system text.
ReportedFailure ReportOf(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const ItemError& e) {
        return {e.ErrorClass(), e.Code(), e.SystemText()};
    } catch (...) {
        return {ecOther, 0, {}};
    }
}

// Fail never returns, so control always reaches the catch.
std::exception_ptr FailureOf(TZipErrorCode code, const std::string& message) {
    try {
        Fail(code, message);
    } catch (...) {
        return std::current_exception();
    }
}

}  // namespace zip
