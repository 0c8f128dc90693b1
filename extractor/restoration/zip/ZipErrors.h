// How the component fails an item. A failure is named by its error code; one
// table (ZipErrors.cpp) gives each code its error class for
// OnProcessItemFailure and the public exception the failure is raised as.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "restoration/codecs/Streams.h"
#include "restoration/zip/ZipExceptions.h"

namespace zip {

// The error class OnProcessItemFailure reports with the code.
TErrorClass ClassOf(TZipErrorCode code);

// Carried, beside its public class, by every exception that fails an item.
class ItemError {
public:
    TZipErrorCode Code() const { return code_; }
    TErrorClass ErrorClass() const;
    // The operating system's words for a failed file operation; also in the message.
    const std::string& SystemText() const { return systemText_; }

protected:
    ItemError(TZipErrorCode code, std::string systemText) : code_(code), systemText_(std::move(systemText)) {}
    ~ItemError() = default;

private:
    TZipErrorCode code_;
    std::string systemText_;
};

// Kinds of EArchiveException for failures that no public class names, to be
// caught on their own; raised only through Fail, so that they carry their code.
class DamagedArchive : public EArchiveException {  // headers or data that do not follow the format
protected:
    using EArchiveException::EArchiveException;
};
class ArchiveReadError : public EArchiveException {  // the system cannot read the archive
protected:
    using EArchiveException::EArchiveException;
};

// Raises the failure's public exception, carrying its ItemError; systemText,
// when there is one, is added to the message.
[[noreturn]] void Fail(TZipErrorCode code, const std::string& message, std::string systemText = {});

// The exception Fail raises, caught, for a failure named before anything is tried.
std::exception_ptr FailureOf(TZipErrorCode code, const std::string& message);

// The message of damaged data: what is wrong, after words that say so.
std::string DamagedText(const std::string& what);
// Fail with zecDamagedData and DamagedText.
[[noreturn]] void FailDamaged(const std::string& what);

// The class and code OnProcessItemFailure reports for an exception that
// failed an item (ecOther and 0 for one the component did not raise).
struct ReportedFailure {
    TErrorClass errorClass;
    int code;
    std::string systemText;
};
ReportedFailure ReportOf(std::exception_ptr failure);

// An abort inside the component, whatever the item; TUnZipper turns it into
// its public exception.
struct ItemAborted {};

// Runs decode, failing with the component's codes for the decoders' own errors.
template <class Decode>
void WithDecoderFailures(Decode&& decode) {
    try {
        decode();
    } catch (const codecs::DataError& e) {
        FailDamaged(e.what());
    } catch (const codecs::UnsupportedMethod& e) {
        Fail(zecInvalidMethod, e.what());
    }
}

}  // namespace zip
