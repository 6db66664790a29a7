#include "store/OdswiezanieTabel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "store/Foldery.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
#include "store/ScalanieList.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace {

std::map<int, std::function<void()>>& Sluchacze() {
  static auto* s = new std::map<int, std::function<void()>>;
  return *s;
}

// The file each list last took changes from (device, inode, size, time), so that a file
// is merged in once.
using Stan = std::tuple<dev_t, ino_t, off_t, int64_t, int64_t>;
std::map<const tQpdList*, Stan>& Wczytane() {
  static auto* w = new std::map<const tQpdList*, Stan>;
  return *w;
}

std::optional<Stan> StanPliku(const std::string& plik) {
  struct stat st {};
  if (::stat(DoSystemuPlikow(plik).c_str(), &st) != 0) return std::nullopt;
  return Stan{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

}  // namespace

std::unique_ptr<tQpdList> PustaListaJak(const tQpdList& wzor) {
  if (dynamic_cast<const tQpdGenericLIst*>(&wzor)) return std::make_unique<tQpdGenericLIst>();
  if (dynamic_cast<const tQpdSortedList*>(&wzor)) return std::make_unique<tQpdSortedList>();
  return std::make_unique<tQpdList>();
}

bool ZmienionaNaDysku(const tQpdList& lista) {
  if (lista.FileName.empty() || lista.NotLoaded || !MaPodstawe(&lista) ||
      PlikToPodstawa(&lista, DoSystemuPlikow(lista.FileName)))
    return false;
  const std::optional<Stan> stan = StanPliku(lista.FileName);
  const auto it = Wczytane().find(&lista);
  return stan && (it == Wczytane().end() || it->second != *stan);
}

bool WczytajZmianyZPliku(tQpdList& lista) {
  if (!ZmienionaNaDysku(lista)) return false;
  // A version that cannot be taken in now (a conflict, a damaged file) is left to the next
  // save and not read again at every poll: a large table would be parsed every few seconds.
  static auto* pominiete = new std::map<const tQpdList*, Stan>;
  const std::optional<Stan> widziany = StanPliku(lista.FileName);
  if (const auto it = pominiete->find(&lista);
      widziany && it != pominiete->end() && it->second == *widziany)
    return false;
  const auto pomin = [&] {
    if (widziany) (*pominiete)[&lista] = *widziany;
    return false;
  };
  std::optional<std::string> bajty = BajtyPodstawy(&lista);
  if (!bajty) return pomin();
  std::unique_ptr<tQpdList> podstawa = PustaListaJak(lista), ich = PustaListaJak(lista);
  int deskryptor = -1;
  try {
    tQpdStream sp(std::move(*bajty));
    podstawa->ReadFromStream(sp);
    PlikDoOdczytu plik(DoSystemuPlikow(lista.FileName));
    tQpdStream si(plik);
    ich->ReadFromStream(si);
    deskryptor = ::fcntl(plik.Deskryptor(), F_DUPFD_CLOEXEC, 0);
  } catch (const std::exception&) {
    return pomin();
  }
  struct stat st {};
  const bool przeczytany = deskryptor >= 0 && ::fstat(deskryptor, &st) == 0;
  if (deskryptor >= 0) ::close(deskryptor);
  OdpowiedziScalania odpowiedzi;
  odpowiedzi.bezUsuwaniaZListami = true;
  if (!przeczytany || Scal(lista, *podstawa, *ich, &odpowiedzi) != WynikScalania::Scalono)
    return pomin();
  // The version read stays the base of the next save: what was taken in now is then the
  // same on both sides, and a window's "Anuluj" that puts back its older entries takes
  // back nothing of the file's.
  Wczytane()[&lista] =
      Stan{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  return true;
}

int& PracaNaTabelach() {
  static int ile = 0;
  return ile;
}

std::vector<tQpdList*> OdswiezOtwarteTabele() {
  std::vector<tQpdList*> odswiezone;
  // A table being read or written (whose status line lets events through) is left alone.
  if (PracaNaTabelach() > 0) return odswiezone;
  for (const auto* listy : {&OpenLists(), &LazyLists()})
    for (tQpdList* l : std::vector<tQpdList*>(*listy))
      if (WczytajZmianyZPliku(*l)) odswiezone.push_back(l);
  if (!odswiezone.empty()) {
    const auto sluchacze = Sluchacze();
    for (const auto& [numer, s] : sluchacze) s();
  }
  return odswiezone;
}

int DodajSluchaczaOdswiezenia(std::function<void()> sluchacz) {
  static int numer = 0;
  Sluchacze()[++numer] = std::move(sluchacz);
  return numer;
}

void UsunSluchaczaOdswiezenia(int numer) {
  Sluchacze().erase(numer);
}

}  // namespace drogowid
