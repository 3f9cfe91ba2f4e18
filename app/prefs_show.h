#pragma once
// `crowd prefs show`: the preferences store as one JSON object, protected entries decrypted under their names. It
// reads the stored data without changing anything (the data folder is applied by main).
#include <iosfwd>

namespace App {

/// Prints {"entries": {...}, "protected": [...], "unknown_protected": [...]} to `out`: everything that can be read.
/// Returns 0; 1 with one line on `err` when the file, the stored text or an entry cannot be read, or the key settings
/// are unusable. Never sets anything aside, locks or writes.
int RunPrefsShow(std::ostream& out, std::ostream& err);

}  // namespace App
