// The texts that make ".rec" files a document type of the program in a Linux desktop: the
// desktop entry (applications/quillet.desktop) and the shared-mime-info package
// (mime/packages/quillet.xml). The copies under resources/desktop/ are these texts with the
// program named plainly as "quillet".
#pragma once

#include <cstddef>
#include <string>

// The document type of recordings.
constexpr char kRecordingMimeType[] = "application/x-quillet-recording";

// `hostPath` as the program part of a desktop entry's Exec value: quoted when it holds a
// character the Exec rules reserve, with the escapes those rules and the entry's string syntax
// need. False when no entry can name it: a control character or bytes that are not UTF-8.
bool QuoteExecProgram(const std::string& hostPath, std::string* quoted);

// The desktop entry whose Exec line runs `execProgram` (from QuoteExecProgram) on one file.
std::string DesktopEntryText(const std::string& execProgram);

// The Exec value of the [Desktop Entry] group in `size` bytes of an entry; false when there is
// none.
bool FindExecValue(const char* text, size_t size, std::string* value);

// The shared-mime-info package that defines kRecordingMimeType for "*.rec".
std::string MimePackageText();
