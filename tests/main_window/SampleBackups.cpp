/*
 * Writes sample backups into a TempDir for the window tests. Each writer first puts the index
 * Docs.lxi under the optional relative folder, in compressed form for ZIP backups and uncompressed
 * form for the folder copy, then writes the data beside it and returns the index path. SampleZip
 * builds the three-item archive from ContentOf, so tests can compare restored files with
 * ContentOf. The damaged and directory-less variants alter that same archive.
 */
#include "SampleBackups.h"

#include "IndexFileWriter.h"
#include "ZipWriter.h"

namespace windowtest {
namespace {

using testsupport::TempDir;

// Prefixed("", "Docs.zip") gives "Docs.zip", and Prefixed("a/b", "Docs.zip") gives "a/b/Docs.zip".
std::string Prefixed(const std::string& relative, const std::string& name) {
    return relative.empty() ? name : relative + "/" + name;
}

std::string WriteIndex(const TempDir& dir, const std::string& relative, bool compressed) {
    const std::string name = Prefixed(relative, "Docs.lxi");
    dir.write(name, indexwriter::BinaryIndex(indexwriter::DocsIndex(compressed)).bytes());
    return dir.file(name);
}

ziptest::ZipWriter SampleZip(bool damageReadme = false) {
    ziptest::ZipWriter zip;
    for (const char* item : {kDocsA, kDocsB, kReadme}) {
        ziptest::Entry entry{.name = item, .data = ContentOf(item), .method = 8};
        // XOR with 1 flips the lowest bit, so the recorded CRC-32 can never equal the data's.
        if (damageReadme && item == std::string(kReadme)) entry.crc = ziptest::Crc32(entry.data) ^ 1u;
        zip.Add(entry);
    }
    return zip;
}

}  // namespace

std::string ContentOf(const std::string& item) { return "content of " + item + "\n"; }

std::string WriteZipBackup(const TempDir& dir, const std::string& relative) {
    const std::string index = WriteIndex(dir, relative, true);
    SampleZip().WriteTo(dir.file(Prefixed(relative, "Docs.zip")));
    return index;
}

std::string WriteFolderBackup(const TempDir& dir, const std::string& relative) {
    // Each archive item name goes under a Docs folder, so kDocsA lands at "Docs/Docs/a.txt" below
    // relative.
    for (const char* item : {kDocsA, kDocsB, kReadme}) dir.write(Prefixed(relative, std::string("Docs/") + item), ContentOf(item));
    return WriteIndex(dir, relative, false);
}

std::string WriteDamagedZipBackup(const TempDir& dir) {
    const std::string index = WriteIndex(dir, "", true);
    SampleZip(true).WriteTo(dir.file("Docs.zip"));
    return index;
}

std::string WriteZipBackupWithoutDirectory(const TempDir& dir) {
    const std::string index = WriteIndex(dir, "", true);
    std::string bytes = SampleZip().Bytes();
    // Cuts the bytes at the first central-directory record, leaving only the local headers and
    // data.
    bytes.resize(bytes.find("PK\x01\x02"));
    dir.write("Docs.zip", bytes);
    return index;
}

std::string WriteIndexOnly(const TempDir& dir, const std::string& relative, bool compressed) {
    return WriteIndex(dir, relative, compressed);
}

void WriteZipVersion(const TempDir& dir, const std::string& fileName) { SampleZip().WriteTo(dir.file(fileName)); }

}  // namespace windowtest
