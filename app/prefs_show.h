#pragma once
// `crowd prefs show`: the preferences store as one JSON object, protected entries decrypted under their names. It
// reads the stored data without changing anything (the data folder is applied by main).
#include <iosfwd>

namespace App {

/// Prints {"entries": {...}, "protected": [...], "unknown_protected": [...]} to `out`. Returns 0; 1 with one line
/// on `err` when the stored text cannot be decoded or the key settings are unusable.
int RunPrefsShow(std::ostream& out, std::ostream& err);

}  // namespace App
