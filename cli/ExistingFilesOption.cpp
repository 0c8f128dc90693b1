/*
 * Maps the --existing word to an ExistingFiles policy and reports the files a run left alone,
 * either as one stderr line or as JSON counts.
 */
#include "ExistingFilesOption.h"

#include "Summary.h"

namespace cli {

ExistingFiles ExistingFilesOf(const ParsedArguments& arguments) {
    const auto value = arguments.Value("existing");
    // A missing option means Replace; the word must match exactly, so "Skip" or "keep_newer"
    // throw.
    if (!value || *value == "replace") return ExistingFiles::Replace;
    if (*value == "keep-newer") return ExistingFiles::KeepNewer;
    if (*value == "skip") return ExistingFiles::Skip;
    throw UsageError("--existing takes replace, keep-newer or skip, not '" + *value + "'");
}

void WriteLeftAlone(std::ostream& err, const LeftAlone& leftAlone) {
    std::string parts;
    const auto add = [&parts](std::uint64_t n, const std::string& text) {
        // A zero count adds nothing, and "; " goes only between parts: same 3, kept 0, skipped 1
        // gives "3 files already there; skipped 1 existing file".
        if (n != 0) parts += (parts.empty() ? "" : "; ") + text;
    };
    add(leftAlone.same, Counted(leftAlone.same, "file", "files") + " already there");
    add(leftAlone.kept, "kept " + Counted(leftAlone.kept, "newer file", "newer files"));
    add(leftAlone.skipped, "skipped " + Counted(leftAlone.skipped, "existing file", "existing files"));
    // The line is written only when at least one count is nonzero.
    if (!parts.empty()) err << "extractor-cli: " << parts << '\n';
}

void AddLeftAloneJson(Json& document, const LeftAlone& leftAlone) {
    // Like the other counts of unusual events, only when there is something to count.
    if (leftAlone.same != 0) document["already_there"] = leftAlone.same;
    if (leftAlone.kept != 0) document["kept_newer"] = leftAlone.kept;
    if (leftAlone.skipped != 0) document["skipped_existing"] = leftAlone.skipped;
}

}  // namespace cli
