#include "vehicles/FakturaKsef.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "vehicles/StrukturaFaktury.h"

namespace drogowid {
namespace {

[[noreturn]] void Odrzuc(const std::string& powodCp1250) {
  throw Wyjatek(powodCp1250);
}

[[noreturn]] void ZlyElement(const std::string& sciezka, const std::string& co) {
  Odrzuc(cp("niepoprawna struktura faktury: element ") + sciezka + ": " + co);
}

struct ZwolnijDokument {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct ZwolnijKontekst {
  void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

const char* Nazwa(const xmlNode* n) {
  return reinterpret_cast<const char*>(n->name);
}
std::string Przestrzen(const xmlNode* n) {
  return n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : "";
}

std::string TekstWezla(const xmlNode* n) {
  std::string wynik;
  for (const xmlNode* d = n->children; d; d = d->next)
    if ((d->type == XML_TEXT_NODE || d->type == XML_CDATA_SECTION_NODE) && d->content)
      wynik += reinterpret_cast<const char*>(d->content);
  return ZwinBiale(wynik);
}

// Windows-1250 for the records; a character it cannot hold becomes "?".
std::string NaCp1250(const std::string& utf8) {
  if (auto t = Utf8NaCp1250(utf8)) return *t;
  std::string wynik;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    size_t dl = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    dl = std::min(dl, utf8.size() - i);
    auto znak = Utf8NaCp1250(utf8.substr(i, dl));
    wynik += znak ? *znak : "?";
    i += dl;
  }
  return wynik;
}

std::string Sciezka(const std::string& rodzic, const char* nazwa, int ktory, int ile) {
  std::string s = rodzic.empty() ? nazwa : rodzic + "/" + nazwa;
  if (ile > 1 || ktory > 1) s += "[" + std::to_string(ktory) + "]";
  return s;
}

// Checks the children of `wezel` against `reguly`: known names, the order, how often,
// the values' types; recurses into the children with rules of their own.
void SprawdzDzieci(const xmlNode* wezel, const std::vector<RegulaElementu>& reguly,
                   const std::string& sciezka, const std::string& przestrzen, WariantFaktury w) {
  std::vector<int> ile(reguly.size(), 0);
  size_t poz = 0;
  auto pod = [&](const std::string& nazwa) {
    return sciezka.empty() ? nazwa : sciezka + "/" + nazwa;
  };
  for (const xmlNode* d = wezel->children; d; d = d->next) {
    if (d->type == XML_TEXT_NODE || d->type == XML_CDATA_SECTION_NODE) {
      if (!ZwinBiale(d->content ? reinterpret_cast<const char*>(d->content) : "").empty())
        ZlyElement(sciezka, cp("tekst poza elementami"));
      continue;
    }
    if (d->type != XML_ELEMENT_NODE) continue;  // comments, processing instructions
    const std::string nazwa = NaCp1250(Nazwa(d));
    if (Przestrzen(d) != przestrzen) ZlyElement(pod(nazwa), cp("spoza przestrzeni nazw faktury"));
    size_t j = poz;
    while (j < reguly.size() && nazwa != reguly[j].nazwa) ++j;
    if (j == reguly.size()) {
      for (size_t k = 0; k < poz; ++k)
        if (nazwa == reguly[k].nazwa)
          ZlyElement(pod(nazwa),
                     cp("stoi w złym miejscu (powinien być przed ") + reguly[poz].nazwa + ")");
      ZlyElement(pod(nazwa), cp("nieznany w tym miejscu"));
    }
    const RegulaElementu& r = reguly[j];
    ++ile[j];
    const std::string tu = Sciezka(sciezka, r.nazwa, ile[j], r.max == 1 ? 1 : 2);
    if (r.max >= 0 && ile[j] > r.max)
      ZlyElement(tu, cp("występuje więcej niż ") + std::to_string(r.max) + cp(" raz(y)"));
    poz = j;
    if (r.typ == TypWartosci::Zlozony) {
      SprawdzDzieci(d, *r.dzieci, tu, przestrzen, w);
    } else if (r.typ != TypWartosci::Dowolny) {
      for (const xmlNode* e = d->children; e; e = e->next)
        if (e->type == XML_ELEMENT_NODE) ZlyElement(tu, cp("nie może zawierać elementów"));
      const std::string blad = BladWartosci(r.typ, TekstWezla(d), w);
      if (!blad.empty()) ZlyElement(tu, blad);
    }
  }
  for (size_t k = 0; k < reguly.size(); ++k)
    if (ile[k] < reguly[k].min) ZlyElement(pod(reguly[k].nazwa), cp("brak wymaganego elementu"));
}

const xmlNode* Dziecko(const xmlNode* n, const char* nazwa) {
  for (const xmlNode* d = n ? n->children : nullptr; d; d = d->next)
    if (d->type == XML_ELEMENT_NODE && std::string_view(Nazwa(d)) == nazwa) return d;
  return nullptr;
}
std::vector<const xmlNode*> Dzieci(const xmlNode* n, const char* nazwa) {
  std::vector<const xmlNode*> w;
  for (const xmlNode* d = n ? n->children : nullptr; d; d = d->next)
    if (d->type == XML_ELEMENT_NODE && std::string_view(Nazwa(d)) == nazwa) w.push_back(d);
  return w;
}
std::string Tekst(const xmlNode* n, const char* nazwa) {
  const xmlNode* d = Dziecko(n, nazwa);
  return d ? NaCp1250(TekstWezla(d)) : std::string();
}
std::optional<int64_t> Kwota(const xmlNode* n, const char* nazwa, int miejsca = 4) {
  const xmlNode* d = Dziecko(n, nazwa);
  if (!d) return std::nullopt;
  return LiczbaDziesietna(TekstWezla(d), miejsca);
}

std::string Liczba2(int64_t kwota) {
  return Formatuj(cp("%.2n"), drogowid::Kwota{kwota});
}

// A money element, refused when it is beyond any car's invoice.
std::optional<int64_t> Pieniadze(const xmlNode* n, const char* nazwa, const std::string& sciezka) {
  const auto k = Kwota(n, nazwa);
  const bool jest = Dziecko(n, nazwa) != nullptr;
  if (jest && (!k || *k > kMaksKwotaFaktury || *k < -kMaksKwotaFaktury))
    ZlyElement(sciezka + nazwa,
               cp("kwota spoza zakresu faktury (do ") + Liczba2(kMaksKwotaFaktury) + ")");
  return k;
}

// An exchange rate: positive and plausible.
std::optional<int64_t> KursWaluty(const xmlNode* n, const char* nazwa, const std::string& sciezka) {
  const auto k = Kwota(n, nazwa, 6);
  const bool jest = Dziecko(n, nazwa) != nullptr;
  if (jest && (!k || *k < kMinKursWaluty || *k > kMaksKursWaluty))
    ZlyElement(sciezka + nazwa, cp("kurs waluty musi być dodatni i nie większy niż 1 000"));
  return k;
}

void Dodaj(int64_t& suma, int64_t kwota, const std::string& sciezka) {
  if (__builtin_add_overflow(suma, kwota, &suma))
    ZlyElement(sciezka, cp("suma kwot poza zakresem"));
}

// VAT at `procent` of a net amount, or within a gross one, rounded to grosze (halves away
// from zero). Amounts are bounded, so the products fit.
int64_t VatStawki(int64_t kwota, int procent, bool zBrutto) {
  const int64_t mianownik = zBrutto ? 100 + procent : 100;
  const int64_t licznik = kwota * procent;  // at most 1e14 * 23
  const int64_t grosze = (std::llabs(licznik) / mianownik + 50) / 100;
  return (licznik < 0 ? -grosze : grosze) * 100;
}

bool BliskoStawki(int64_t vat, int64_t kwota, int procent, bool zBrutto, int64_t tolerancja) {
  return std::llabs(vat - VatStawki(kwota, procent, zBrutto)) <= tolerancja;
}

// The VAT amounts must be what their rates give: per line to the grosz, the sums of a
// rate to a grosz for each of its lines (the invoice may round each line).
void SprawdzStawkiVat(const FakturaKsef& f) {
  int nr = 0;
  for (const auto& w : f.wiersze) {
    ++nr;
    const auto procent = ProcentStawki(w.stawka);
    if (!w.vat || !procent || (!w.netto && !w.brutto)) continue;
    const bool zBrutto = !w.netto;
    const int64_t kwota = zBrutto ? *w.brutto : *w.netto;
    if (!BliskoStawki(*w.vat, kwota, *procent, zBrutto, 100))
      ZlyElement(Sciezka("Fa", "FaWiersz", nr, 2) + "/P_11Vat",
                 "VAT " + Liczba2(*w.vat) + cp(" nie odpowiada stawce ") + w.stawka + "% " +
                     (zBrutto ? cp("zawartej w brutto ") : cp("od netto ")) + Liczba2(kwota));
  }
  const struct {
    const char* netto;
    const char* vat;
    int stawka1, stawka2;
  } sumy[] = {{"P_13_1", "P_14_1", 23, 22}, {"P_13_2", "P_14_2", 8, 7}, {"P_13_3", "P_14_3", 5, 5}};
  for (const auto& s : sumy) {
    const auto it = f.sumyStawek.find(s.netto);
    if (it == f.sumyStawek.end()) continue;
    const auto [netto, vat] = it->second;
    int64_t linie = 0;
    for (const auto& w : f.wiersze)
      if (const auto p = ProcentStawki(w.stawka); p && (*p == s.stawka1 || *p == s.stawka2))
        ++linie;
    const int64_t tolerancja = std::max<int64_t>(1, linie) * 100;
    if (!BliskoStawki(vat, netto, s.stawka1, false, tolerancja) &&
        !BliskoStawki(vat, netto, s.stawka2, false, tolerancja))
      ZlyElement(std::string("Fa/") + s.vat,
                 "VAT " + Liczba2(vat) + cp(" nie odpowiada stawce ") + std::to_string(s.stawka1) +
                     (s.stawka1 == s.stawka2 ? "" : cp("% ani ") + std::to_string(s.stawka2)) +
                     cp("% od netto ") + Liczba2(netto) + " (" + s.netto + ")");
  }
}

std::string Atrybut(const xmlNode* n, const char* nazwa) {
  xmlChar* a = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>(nazwa));
  std::string w = a ? reinterpret_cast<const char*>(a) : "";
  xmlFree(a);
  return w;
}

// The rules a checked tree must also keep beyond order and types.
void SprawdzZaleznosci(const xmlNode* korzen, WariantFaktury w) {
  const xmlNode* naglowek = Dziecko(korzen, "Naglowek");
  const xmlNode* kod = Dziecko(naglowek, "KodFormularza");
  const std::string system = w == WariantFaktury::FA3 ? "FA (3)" : "FA (2)";
  if (Atrybut(kod, "kodSystemowy") != system)
    ZlyElement("Naglowek/KodFormularza",
               cp("atrybut kodSystemowy musi mieć wartość \"") + system + "\"");
  if (Atrybut(kod, "wersjaSchemy") != "1-0E")
    ZlyElement("Naglowek/KodFormularza", cp("atrybut wersjaSchemy musi mieć wartość \"1-0E\""));

  const xmlNode* nabywca = Dziecko(Dziecko(korzen, "Podmiot2"), "DaneIdentyfikacyjne");
  const bool nip = Dziecko(nabywca, "NIP"), ue = Dziecko(nabywca, "KodUE"),
             vatUe = Dziecko(nabywca, "NrVatUE"), id = Dziecko(nabywca, "NrID"),
             kraj = Dziecko(nabywca, "KodKraju"), brak = Dziecko(nabywca, "BrakID");
  if (ue != vatUe || (kraj && !id) || int(nip) + int(ue) + int(id) + int(brak) != 1)
    ZlyElement("Podmiot2/DaneIdentyfikacyjne",
               cp("wymagany dokładnie jeden identyfikator nabywcy: NIP, KodUE z NrVatUE, NrID albo "
                  "BrakID"));

  const xmlNode* fa = Dziecko(korzen, "Fa");
  if (Dziecko(fa, "P_6") && Dziecko(fa, "OkresFa"))
    ZlyElement("Fa/OkresFa", cp("nie może wystąpić razem z P_6"));
  for (const char* s : {"1", "2", "3", "4", "5"}) {
    const std::string netto = std::string("P_13_") + s, vat = std::string("P_14_") + s;
    const bool mN = Dziecko(fa, netto.c_str()), mV = Dziecko(fa, vat.c_str());
    if (mV && !mN) ZlyElement("Fa/" + netto, cp("brak wymaganego elementu (jest ") + vat + ")");
    if (mN && !mV && s[0] != '5')
      ZlyElement("Fa/" + vat, cp("brak wymaganego elementu (jest ") + netto + ")");
    if (Dziecko(fa, (vat + "W").c_str()) && !mV) ZlyElement("Fa/" + vat + "W", cp("bez ") + vat);
  }
  const std::string rodzaj = TekstWezla(Dziecko(fa, "RodzajFaktury"));
  if (rodzaj.starts_with("KOR") && !Dziecko(fa, "DaneFaKorygowanej"))
    ZlyElement("Fa/DaneFaKorygowanej", cp("brak wymaganego elementu faktury korygującej"));
  const xmlNode* okres = Dziecko(fa, "OkresFa");
  if (okres && DataFaktury(TekstWezla(Dziecko(okres, "P_6_Od"))) >
                   DataFaktury(TekstWezla(Dziecko(okres, "P_6_Do"))))
    ZlyElement("Fa/OkresFa", cp("P_6_Od jest po P_6_Do"));
}

FakturaKsef Wyciagnij(const xmlNode* korzen, WariantFaktury w) {
  FakturaKsef f;
  f.wariant = w;
  const xmlNode* sprzedawca = Dziecko(Dziecko(korzen, "Podmiot1"), "DaneIdentyfikacyjne");
  f.nipSprzedawcy = Tekst(sprzedawca, "NIP");
  f.nazwaSprzedawcy = Tekst(sprzedawca, "Nazwa");
  const xmlNode* nabywca = Dziecko(Dziecko(korzen, "Podmiot2"), "DaneIdentyfikacyjne");
  f.nipNabywcy = Tekst(nabywca, "NIP");
  if (f.nipNabywcy.empty()) {
    if (Dziecko(nabywca, "NrVatUE"))
      f.inneIdNabywcy = Tekst(nabywca, "KodUE") + Tekst(nabywca, "NrVatUE");
    else if (Dziecko(nabywca, "NrID"))
      f.inneIdNabywcy = Tekst(nabywca, "KodKraju") + " " + Tekst(nabywca, "NrID");
  }
  const xmlNode* fa = Dziecko(korzen, "Fa");
  f.waluta = Tekst(fa, "KodWaluty");
  f.dataWystawienia = DataFaktury(Tekst(fa, "P_1"));
  f.numer = Tekst(fa, "P_2");
  if (const xmlNode* p6 = Dziecko(fa, "P_6")) f.dataSprzedazy = DataFaktury(TekstWezla(p6));
  if (const xmlNode* okres = Dziecko(fa, "OkresFa"))
    f.dataSprzedazy = DataFaktury(Tekst(okres, "P_6_Do"));
  bool vatWZlotych = true;
  int64_t vatZl = 0;
  for (const char* s : {"1", "2", "3", "4", "5", "6_1", "6_2", "6_3", "7", "8", "9", "10", "11"}) {
    const std::string pn = std::string("P_13_") + s, pv = std::string("P_14_") + s;
    const auto netto = Pieniadze(fa, pn.c_str(), "Fa/");
    Dodaj(f.netto, netto.value_or(0), "Fa/" + pn);
    if (const auto vat = Pieniadze(fa, pv.c_str(), "Fa/")) {
      Dodaj(f.vat, *vat, "Fa/" + pv);
      f.sumyStawek[pn] = {netto.value_or(0), *vat};
      const auto zl = Pieniadze(fa, (pv + "W").c_str(), "Fa/");
      if (zl)
        Dodaj(vatZl, *zl, "Fa/" + pv + "W");
      else if (*vat != 0)
        vatWZlotych = false;
    }
  }
  if (vatWZlotych) f.vatWZlotych = vatZl;
  f.brutto = Pieniadze(fa, "P_15", "Fa/").value_or(0);
  f.kurs = KursWaluty(fa, "KursWalutyZ", "Fa/");
  f.rodzaj = Tekst(fa, "RodzajFaktury");
  f.przyczynaKorekty = Tekst(fa, "PrzyczynaKorekty");
  for (const xmlNode* k : Dzieci(fa, "DaneFaKorygowanej"))
    f.korygowane.push_back(
        {DataFaktury(Tekst(k, "DataWystFaKorygowanej")), Tekst(k, "NrFaKorygowanej")});
  for (const xmlNode* o : Dzieci(fa, "DodatkowyOpis")) {
    OpisDodatkowy opis;
    if (const auto nr = Kwota(o, "NrWiersza", 0); nr && *nr < 1000000000)
      opis.wiersz = static_cast<int>(*nr);
    opis.klucz = Tekst(o, "Klucz");
    opis.wartosc = Tekst(o, "Wartosc");
    f.opisy.push_back(std::move(opis));
  }
  for (const xmlNode* n : Dzieci(fa, "FaWiersz")) {
    WierszFaktury wiersz;
    const std::string tu = Sciezka("Fa", "FaWiersz", int(f.wiersze.size()) + 1, 2) + "/";
    if (const auto nr = Kwota(n, "NrWierszaFa", 0); nr && *nr < 1000000000)
      wiersz.numer = static_cast<int>(*nr);
    wiersz.nazwa = Tekst(n, "P_7");
    wiersz.indeks = Tekst(n, "Indeks");
    wiersz.jednostka = Tekst(n, "P_8A");
    wiersz.ilosc = Tekst(n, "P_8B");
    wiersz.stawka = Tekst(n, "P_12");
    wiersz.netto = Pieniadze(n, "P_11", tu);
    wiersz.brutto = Pieniadze(n, "P_11A", tu);
    wiersz.vat = Pieniadze(n, "P_11Vat", tu);
    wiersz.kurs = KursWaluty(n, "KursWaluty", tu);
    wiersz.stanPrzed = Dziecko(n, "StanPrzed") != nullptr;
    f.wiersze.push_back(std::move(wiersz));
  }
  for (const xmlNode* i : Dzieci(Dziecko(korzen, "Stopka"), "Informacje"))
    if (const xmlNode* s = Dziecko(i, "StopkaFaktury")) f.stopka.push_back(NaCp1250(TekstWezla(s)));
  SprawdzStawkiVat(f);
  return f;
}

// Only the schema folder, by file name: an import's address (the official schemas name
// their base schemas by web address) is looked up there, everything else refused.
xmlParserInputPtr WczytajTylkoSchematy(const char* adres, const char*, xmlParserCtxtPtr ctxt) {
  const std::string a = adres ? adres : "";
  const size_t ukosnik = a.find_last_of("/\\");
  const std::string nazwa = ukosnik == std::string::npos ? a : a.substr(ukosnik + 1);
  if (nazwa.empty() || !nazwa.ends_with(".xsd") || nazwa.find("..") != std::string::npos)
    return nullptr;
  const std::filesystem::path plik = DoSystemuPlikow(FolderSchematow()) / nazwa;
  if (!std::filesystem::is_regular_file(plik)) return nullptr;
  return xmlNewInputFromFile(ctxt, plik.string().c_str());
}

struct ZwolnijSchemat {
  void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
};

// The official schema of the variant when the user placed it in the schema folder.
xmlSchema* SchematUzytkownika(WariantFaktury w) {
  static std::map<std::string, std::unique_ptr<xmlSchema, ZwolnijSchemat>> wczytane;
  const std::string plik =
      FolderSchematow() +
      (w == WariantFaktury::FA3 ? "schemat_FA(3)_v1-0E.xsd" : "schemat_FA(2)_v1-0E.xsd");
  if (!PlikIstnieje(plik)) return nullptr;
  auto& s = wczytane[plik];
  if (!s) {
    xmlSchemaParserCtxt* k = xmlSchemaNewParserCtxt(DoSystemuPlikow(plik).string().c_str());
    if (!k) return nullptr;
    xmlSchemaSetParserErrors(k, nullptr, nullptr, nullptr);
    s.reset(xmlSchemaParse(k));
    xmlSchemaFreeParserCtxt(k);
    if (!s)
      Odrzuc(cp("nie mogę wczytać schematu ") + plik +
             cp(" (usuń go albo uzupełnij o schematy "
                "bazowe)"));
  }
  return s.get();
}

void SprawdzSchematemUzytkownika(xmlDoc* dokument, WariantFaktury w) {
  xmlSchema* schemat = SchematUzytkownika(w);
  if (!schemat) return;
  xmlSchemaValidCtxt* k = xmlSchemaNewValidCtxt(schemat);
  if (!k) return;
  std::string pierwszy;
  xmlSchemaSetValidStructuredErrors(
      k,
      [](void* dane, xmlErrorPtr e) {
        auto& tekst = *static_cast<std::string*>(dane);
        if (tekst.empty() && e && e->message) {
          tekst = e->message;
          while (!tekst.empty() && (tekst.back() == '\n' || tekst.back() == ' ')) tekst.pop_back();
          tekst += " (wiersz " + std::to_string(e->line) + ")";
        }
      },
      &pierwszy);
  const int wynik = xmlSchemaValidateDoc(k, dokument);
  xmlSchemaFreeValidCtxt(k);
  if (wynik != 0) Odrzuc(cp("niezgodna ze schematem urzędowym: ") + NaCp1250(pierwszy));
}

struct StanParsera {
  bool dtd = false;
};

}  // namespace

std::optional<int> ProcentStawki(const std::string& stawka) {
  if (stawka.empty() || stawka.size() > 2 ||
      !std::all_of(stawka.begin(), stawka.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return stawka.starts_with("0 ") ? std::optional<int>(0) : std::nullopt;
  return std::stoi(stawka);
}

std::string FolderSchematow() {
  return ProgramFolder() + "schematy/";
}

FakturaKsef CzytajFakture(std::string_view bajty) {
  if (bajty.size() > kMaksRozmiarFaktury)
    Odrzuc(cp("plik większy niż ") + SizeText(static_cast<int64_t>(kMaksRozmiarFaktury)));
  xmlSetExternalEntityLoader(WczytajTylkoSchematy);
  std::unique_ptr<xmlParserCtxt, ZwolnijKontekst> ctxt(xmlNewParserCtxt());
  if (!ctxt) Odrzuc(cp("brak pamięci na odczyt faktury"));
  StanParsera stan;
  ctxt->_private = &stan;
  // A document type declaration stops the parser at once: no DTD, no entities.
  ctxt->sax->internalSubset = [](void* kontekst, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* c = static_cast<xmlParserCtxtPtr>(kontekst);
    static_cast<StanParsera*>(c->_private)->dtd = true;
    xmlStopParser(c);
  };
  // No XML_PARSE_NOENT, DTDLOAD, DTDATTR, XINCLUDE or HUGE: entities stay unexpanded,
  // nothing is loaded, the parser's own limits on depth and text sizes hold.
  std::unique_ptr<xmlDoc, ZwolnijDokument> dokument(
      xmlCtxtReadMemory(ctxt.get(), bajty.data(), static_cast<int>(bajty.size()), "faktura.xml",
                        nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (stan.dtd) Odrzuc(cp("plik zawiera deklarację DTD (niedozwoloną w fakturze)"));
  if (!dokument || !ctxt->wellFormed) {
    const xmlError* e = xmlCtxtGetLastError(ctxt.get());
    std::string opis = e && e->message ? e->message : "";
    while (!opis.empty() && (opis.back() == '\n' || opis.back() == ' ')) opis.pop_back();
    // The parser's depth limit names an option of its own: say what is wrong instead.
    if (opis.find("Excessive depth") != std::string::npos)
      opis = "elementy są zagnieżdżone zbyt głęboko (najwyżej 256 poziomów)";
    Odrzuc(cp("plik nie jest poprawnym XML-em") +
           (e ? cp(" (wiersz ") + std::to_string(e->line) + ": " + NaCp1250(opis) + ")" : ""));
  }
  if (dokument->intSubset || dokument->extSubset)
    Odrzuc(cp("plik zawiera deklarację DTD (niedozwoloną w fakturze)"));
  const xmlNode* korzen = xmlDocGetRootElement(dokument.get());
  const std::string przestrzen = korzen ? Przestrzen(korzen) : "";
  if (!korzen || std::string_view(Nazwa(korzen)) != "Faktura" ||
      (przestrzen != kPrzestrzenFa2 && przestrzen != kPrzestrzenFa3))
    Odrzuc(cp("to nie jest faktura FA(2) ani FA(3) (element główny ") +
           (korzen ? NaCp1250(Nazwa(korzen)) : std::string("-")) + cp(", przestrzeń nazw \"") +
           NaCp1250(przestrzen) + "\")");
  const WariantFaktury w = przestrzen == kPrzestrzenFa3 ? WariantFaktury::FA3 : WariantFaktury::FA2;
  SprawdzDzieci(korzen, RegulyFaktury(w), "", przestrzen, w);
  SprawdzZaleznosci(korzen, w);
  SprawdzSchematemUzytkownika(dokument.get(), w);
  return Wyciagnij(korzen, w);
}

}  // namespace drogowid
