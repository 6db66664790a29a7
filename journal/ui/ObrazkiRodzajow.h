#pragma once
// The small pictures of the journal's entry kinds (`<img src="res://TDI_...">` in the
// kind's mark-up), drawn by the program; one for every kind without its own.

namespace drogowid {

// Makes the pictures known to the mark-up renderer; once is enough, more do no harm.
void DodajObrazkiRodzajow();

}  // namespace drogowid
