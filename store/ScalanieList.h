#pragma once
// Saving a table whose file another program wrote since this one read it: the records
// this program added, changed or removed since it read the file are applied to what the
// file holds now, and only a record both sides changed is put to the user.
//
// Records are told apart by their content (their bytes in the file), or by a key where
// their class has a merge rule (a car by its registration number, see
// vehicles/KlasySamochodow.h); a keyed record's inner lists (a car's trips and costs)
// are merged record by record, the rest of it as one.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace drogowid {

class TObject;
class tQpdObject;
class tQpdList;

// One element of a record's own data, merged on its own: only an element both sides
// changed differently is put to the user, by its name and both values.
struct PoleScalania {
  std::string nazwa;                                    // mark-up, as the user knows it
  std::function<std::string(const tQpdObject&)> bajty;  // compared
  std::function<std::string(const tQpdObject&)> tekst;  // shown
  std::function<void(tQpdObject& cel, tQpdObject& zrodlo)> przejmij;
};

// The elements of a generic item's groups (Str, Int, Cur, Bool, Date and, for a mega
// item, MStr to MDate), named as the suite stores them ("MInt[3]") unless `nazwy` names
// them.
std::vector<PoleScalania> PolaElementow(bool mega,
                                        const std::map<std::string, std::string>& nazwy = {});

struct RegulaScalania {
  // The record's key; records of one key are the same record in all three versions.
  std::function<std::string(const tQpdObject&)> klucz;
  // The lists inside the record that are merged record by record.
  std::function<std::vector<tQpdList*>(tQpdObject&)> listy;
  // Takes the other version's own data (everything but the lists above) into `cel`.
  std::function<void(tQpdObject& cel, tQpdObject& zrodlo)> przejmijWlasne;
  // One line of mark-up naming the record in the user's question.
  std::function<std::string(const tQpdObject&)> opis;
  // The own data element by element, together all that przejmijWlasne takes; without
  // them (or with no version read to compare with) the own data is merged as one.
  std::vector<PoleScalania> pola;
};

// The rule of records of exactly this class (a rule with only `opis` names records
// that are still told apart by content).
void DodajReguleScalania(const std::type_info& klasa, RegulaScalania regula);

enum class WynikScalania {
  Scalono,    // `moja` holds the merged records
  Anulowano,  // the user cancelled a question; nothing changed
  Pytania,    // questions wait for the user (see OdpowiedziScalania); nothing changed
};

// One record (or field) both sides changed, as the user is asked about it.
struct PytanieScalania {
  std::string klucz;  // both versions' bytes: the same conflict gives the same key
  std::string moja;   // mark-up of this program's version
  std::string ich;    // mark-up of the file's version
  bool obie = false;  // keeping both versions is offered
};

// A save's merge decides under the file's lock only what needs no person: the questions
// are collected here, asked with the lock released, and the merge is run again with the
// file as it is then, asking only what is new.
struct OdpowiedziScalania {
  std::map<std::string, int> odpowiedzi;  // key -> 0 mine, 1 the file's, 2 both
  std::vector<PytanieScalania> pytania;   // left unanswered by the last merge
  // A merge that would drop a record holding lists of its own (a car whose trips a window
  // may show) ends in Pytania instead (a refresh leaves that to the next save).
  bool bezUsuwaniaZListami = false;
};

// Merges into `moja` (this program's records, which also receive the result) the
// changes made since `podstawa` (the file as read) onto `ich` (the file now). Records
// of `moja` stay the same objects wherever they are kept (the windows hold them);
// records taken from `ich` are moved out of it, and the records dropped from `moja`
// are destroyed only at the next merge. Without `odpowiedzi` the user is asked at once;
// with them, a question not answered there ends the merge in Pytania.
WynikScalania Scal(tQpdList& moja, tQpdList& podstawa, tQpdList& ich,
                   OdpowiedziScalania* odpowiedzi = nullptr);
// Asks the questions left in `odpowiedzi` and records the answers; false when the user
// cancelled one.
bool ZadajPytania(OdpowiedziScalania& odpowiedzi);

// The file a table was read from (or last written to), kept open so that it still
// gives what was read after another program replaced the file. Takes the descriptor.
void ZapamietajPodstawe(const tQpdList* lista, int deskryptor);
void ZapomnijPodstawe(const tQpdList* lista);
bool MaPodstawe(const tQpdList* lista);
// Whether `sciezka` is still the file read: the same file, size and time.
bool PlikToPodstawa(const tQpdList* lista, const std::filesystem::path& sciezka);
// The bytes read; nothing when the file was since written in place (they are lost).
std::optional<std::string> BajtyPodstawy(const tQpdList* lista);

}  // namespace drogowid
