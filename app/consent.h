#pragma once
// `crowd consent accept|refuse|show`: gives the answer the consent dialog asks for (stored as 1 or 0, read at the
// next start), or shows the stored one with the policy text's address and whether the player is in the consent region.
#include <iosfwd>
#include <string>

namespace App {

/// Returns 0; 1 with one line on `err` when the answer cannot be saved; 2 for a verb other than accept, refuse and
/// show.
int RunConsent(const std::string& verb, std::ostream& out, std::ostream& err);

}  // namespace App
