// Makes ".rec" files open with this program in the user's desktop.
#pragma once

// Writes the user-level desktop entry and MIME package under $XDG_DATA_HOME (default
// ~/.local/share) when they are missing or out of date (an entry that runs another executable,
// a package that differs from this program's), copies the program's icon into the user's
// hicolor icon theme, and runs update-mime-database and update-desktop-database when they are
// on the search path and it wrote their input or their cache is missing.
//
// `executablePath` names the program to run on a document: a program path, or a host path
// (holding "/"); null, "" or a relative name means the running executable. Never fails the
// start: 1 when the entry and the package are in place afterwards, 0 when they could not be
// written (no data folder, a read-only medium) or the executable's path cannot stand in an
// entry.
int RegisterDocumentType(const char* executablePath);
