#include "parties/BazyReferencyjne.h"

#include "parties/PlikiReferencyjne.h"

#include <span>
#include <vector>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "parties/BazaDanych.h"
#include "parties/NumeryKontrolne.h"
#include "store/Foldery.h"
#include "store/PlikiIni.h"
#include "store/QpdStream.h"
#include "store/RejestrKlas.h"
#include "store/RodzajeTabel.h"
#include "store/Ustawienia.h"

namespace drogowid {

namespace {

template <typename T>
void Zarejestruj(const std::string& nazwa) {
  if (!FindClassByNumber(T::NumerKlasy)) RegisterStoreClass<T>(nazwa, T::NumerKlasy);
}

template <typename... T>
std::string Linia(char separator, const T&... pola) {
  std::string wynik;
  ((wynik += pola, wynik += separator), ...);
  return wynik;
}

std::string Podciag(const std::string& t, size_t od, size_t ile) {
  return od < t.size() ? t.substr(od, ile) : std::string();
}

// Every occurrence replaced, ignoring letter case; the search goes on after the text
// put in, so a replacement that holds its pattern does not loop.
void ZamienWszystkie(std::string& tekst, std::string_view wzor, std::string_view zamiennik) {
  std::string wynik;
  size_t i = 0;
  while (i < tekst.size()) {
    const int p = PozycjaBezWielkosci(wzor, std::string_view(tekst).substr(i));
    if (p == 0) break;
    wynik += tekst.substr(i, static_cast<size_t>(p - 1));
    wynik += zamiennik;
    i += static_cast<size_t>(p - 1) + wzor.size();
  }
  wynik += tekst.substr(std::min(i, tekst.size()));
  tekst = std::move(wynik);
}

std::string DoPrzecinka(const std::string& t) {
  return t.substr(0, t.find(','));
}

// Remainder modulo 97 of a number written in digits.
int Modulo97(const std::string& cyfry) {
  int r = 0;
  for (char z : cyfry) r = (r * 10 + (z - '0')) % 97;
  return r;
}

// Letters of an IBAN as numbers (A = 10 ... Z = 35).
std::string LiteryNaLiczby(const std::string& t) {
  std::string wynik;
  for (char z : t) {
    if (JestCyfra(z))
      wynik += z;
    else if (z >= 'A' && z <= 'Z')
      wynik += std::to_string(z - 'A' + 10);
    else if (z >= 'a' && z <= 'z')
      wynik += std::to_string(z - 'a' + 10);
    else
      return {};
  }
  return wynik;
}

bool IbanPoprawnyJakNapisany(const std::string& t) {
  if (t.size() < 5) return false;
  const std::string liczba = LiteryNaLiczby(t.substr(4) + t.substr(0, 4));
  return !liczba.empty() && Modulo97(liczba) == 1;
}

}  // namespace

void OtworzTabele(tQpdList& lista, int rodzaj) {
  std::string plik = OpisTabeli(rodzaj).plikDomyslny;
  lista.Open(rodzaj, plik);
}

void ZapiszTabele(tQpdList& lista, int rodzaj) {
  // A lazy table whose file was missing has no name yet.
  if (lista.FileName.empty())
    lista.FileName = ResolveTableFile(rodzaj, OpisTabeli(rodzaj).plikDomyslny, false);
  lista.SaveToFile(lista.FileName, true);
}

// ---- Records ----

void TMiasto::Load(tQpdStream& s) {
  Kod = s.ReadString();
  Miasto = s.ReadString();
}

void TMiasto::Store(tQpdStream& s) const {
  s.WriteString(Kod);
  s.WriteString(Miasto);
}

std::string TMiasto::ExportString(char separator) const {
  return Linia(separator, Kod, Miasto);
}

void TMiasto::PodajPola(OdbiorcaPol& o) const {
  o.Tekst("Kod", Kod);
  o.Tekst("Miasto", Miasto);
}

void TKodPocztowy::Load(tQpdStream& s) {
  for (auto& t : Teksty) t = s.ReadString();
  s.ReadBlock(std::span<unsigned char>(Rezerwa));
}

void TKodPocztowy::Store(tQpdStream& s) const {
  for (const auto& t : Teksty) s.WriteString(t);
  s.WriteBlock(std::span<const unsigned char>(Rezerwa));
}

std::string TKodPocztowy::ExportString(char separator) const {
  std::string wynik;
  for (const auto& t : Teksty) wynik += t + separator;
  return wynik;
}

void TKodPocztowy::PodajPola(OdbiorcaPol& o) const {
  for (size_t i = 0; i < Teksty.size(); ++i) o.Tekst(std::to_string(i), Teksty[i]);
  o.Blok("Rezerwa",
         std::string_view(reinterpret_cast<const char*>(Rezerwa.data()), Rezerwa.size()));
}

void TMalyBAnk::Load(tQpdStream& s) {
  Numer = s.ReadString();
  Nazwa = s.ReadString();
}

void TMalyBAnk::Store(tQpdStream& s) const {
  s.WriteString(Numer);
  s.WriteString(Nazwa);
}

std::string TMalyBAnk::ExportString(char separator) const {
  return Linia(separator, Numer, Nazwa);
}

void TMalyBAnk::PodajPola(OdbiorcaPol& o) const {
  o.Tekst("Numer", Numer);
  o.Tekst("Nazwa", Nazwa);
}

namespace {

template <typename U, typename F>
void DlaTekstowUrzedu(U& u, F&& f) {
  f("Nazwa", u.Nazwa);
  f("Adres", u.Adres);
  f("Kod", u.Kod);
  f("Miasto", u.Miasto);
  f("Konto", u.Konto);
  f("PrefiksNIP1", u.PrefiksNIP1);
  f("PrefiksNIP2", u.PrefiksNIP2);
  f("InneNIPy", u.InneNIPy);
  f("Opis", u.Opis);
  f("Zasieg", u.Zasieg);
  f("Wojewodztwo", u.Wojewodztwo);
  f("MiastaGminy", u.MiastaGminy);
}

}  // namespace

void TUrzadSkarbowy::Load(tQpdStream& s) {
  DlaTekstowUrzedu(*this, [&](const char*, std::string& t) { t = s.ReadString(); });
  Importowany = s.ReadBool();
  for (auto& t : Zarezerwowane) t = s.ReadString();
  IBAN = s.ReadBool();
  s.ReadBlock(std::span<unsigned char>(Rezerwa));
}

void TUrzadSkarbowy::Store(tQpdStream& s) const {
  DlaTekstowUrzedu(*this, [&](const char*, const std::string& t) { s.WriteString(t); });
  s.WriteBool(Importowany);
  for (const auto& t : Zarezerwowane) s.WriteString(t);
  s.WriteBool(IBAN);
  s.WriteBlock(std::span<const unsigned char>(Rezerwa));
}

std::string TUrzadSkarbowy::ExportString(char separator) const {
  std::string wynik;
  DlaTekstowUrzedu(*this, [&](const char*, const std::string& t) { wynik += t + separator; });
  for (const auto& t : Zarezerwowane) wynik += t + separator;
  return wynik;
}

void TUrzadSkarbowy::PodajPola(OdbiorcaPol& o) const {
  DlaTekstowUrzedu(*this, [&](const char* nazwa, const std::string& t) { o.Tekst(nazwa, t); });
  o.Flaga("Importowany", Importowany);
  for (size_t i = 0; i < Zarezerwowane.size(); ++i)
    o.Tekst("Zarezerwowany" + std::to_string(i + 1), Zarezerwowane[i]);
  o.Flaga("IBAN", IBAN);
  o.Blok("Rezerwa",
         std::string_view(reinterpret_cast<const char*>(Rezerwa.data()), Rezerwa.size()));
}

// ---- Tables ----

tQpdGenericLIst& ListaKodow() {
  static tQpdGenericLIst lista;
  return lista;
}

tQpdGenericLIst& ListaMiast() {
  static tQpdGenericLIst lista;
  return lista;
}

tQpdList& ListaBankow() {
  static tQpdList lista;
  return lista;
}

tQpdList& ListaMalychBankow() {
  static tQpdList lista;
  return lista;
}

tQpdList& ListaUrzedow() {
  static tQpdList lista;
  return lista;
}

void RejestrujKlasyReferencyjne() {
  Zarejestruj<TBAnk>("TBAnk");
  Zarejestruj<TMalyBAnk>("TMalyBAnk");
  Zarejestruj<TUrzadSkarbowy>("TUrzadSkarbowy");
  Zarejestruj<TKodItem>("TKodItem");
  Zarejestruj<TKodPocztowy>("TKodPocztowy");
  Zarejestruj<TMiasto>("TMiasto");
}

void OtworzBazyReferencyjne() {
  RejestrujKlasyReferencyjne();
  PokazStatus(cp("Odczytuję bazę banków..."));
  OtworzTabele(ListaBankow(), tts_Banki);
  OtworzTabele(ListaMalychBankow(), tts_Male_Banki);
  PokazStatus(cp("Odczytuję bazę urzędów skarbowych..."));
  OtworzTabele(ListaUrzedow(), tts_UrzedySkarbowe_Nowe);
  PokazStatus(cp("Rejestruję bazy danych..."));
  PokazStatus(cp("Odczytuję bazę kodów pocztowych..."));
  OtworzTabele(ListaKodow(), tts_Kody_Pocztowe);
  OtworzTabele(ListaMiast(), tts_Miasta);
}

// ---- Lookups ----

std::string MiastoZKodu(const std::string& kod) {
  std::string wynik;
  if (kod.size() != 6) return wynik;
  tQpdList& lista = ListaMiast();
  UzupelnijZPlikuReferencyjnego(lista, tts_Miasta);
  const int n = lista.Count();
  bool jest = false;
  for (int i = 0; i < n; ++i) {
    const auto* m = dynamic_cast<const TMiasto*>(lista.Get(i));
    if (!m || m->Kod != kod) continue;
    if (!jest) {
      wynik = m->Miasto;
      jest = true;
    } else if (!Zawiera(m->Miasto, wynik) && !Zawiera(wynik, m->Miasto)) {
      wynik += ", " + m->Miasto;
    }
  }
  if (jest) return wynik;
  for (int i = n - 1; i >= 0; --i) {
    const auto* m = dynamic_cast<const TMiasto*>(lista.Get(i));
    if (m && m->Kod <= kod) return m->Miasto;
  }
  return wynik;
}

bool PoprawnyNumerRozliczeniowy(const std::string& cyfry) {
  if (cyfry.size() < 8) return false;
  static constexpr int wagi[] = {7, 1, 3, 9, 7, 11, 3};
  int suma = 0;
  for (size_t i = 0; i < 7; ++i) {
    if (!JestCyfra(cyfry[i])) return false;
    suma += wagi[i] * (cyfry[i] - '0');
  }
  return JestCyfra(cyfry[7]) && suma % 10 == cyfry[7] - '0';
}

bool PoprawnyIBAN(const std::string& cyfry) {
  if (cyfry.size() != 26) return false;
  return IbanPoprawnyJakNapisany(cyfry) || IbanPoprawnyJakNapisany("PL" + cyfry);
}

std::string CyfryKontrolneIBAN(const std::string& cyfry24) {
  const int reszta = Modulo97(cyfry24 + LiteryNaLiczby("PL") + "00");
  const int kontrolne = 98 - reszta;
  return std::string(1, static_cast<char>('0' + kontrolne / 10)) +
         static_cast<char>('0' + kontrolne % 10);
}

PodzialKonta RozdzielKonto(const std::string& konto) {
  const std::string c = SameCyfry(konto);
  PodzialKonta p;
  const bool od3 = PoprawnyNumerRozliczeniowy(Podciag(c, 2, 8));
  const bool od1 = PoprawnyNumerRozliczeniowy(Podciag(c, 0, 8));
  const bool iban = PoprawnyIBAN(c);
  bool nowa = false;
  bool stara = false;
  if (od3) {
    if (od1)
      (iban && konto.find('-') == std::string::npos ? nowa : stara) = true;
    else
      nowa = iban;
  } else {
    stara = od1;
  }
  if (nowa) {
    p.iban = true;
    p.kontrolne = c.substr(0, 2);
    p.rozliczeniowy = c.substr(2, 8);
    p.rachunek = c.substr(10);
  } else if (stara) {
    p.rozliczeniowy = c.substr(0, 8);
    p.rachunek = c.substr(8);
    const size_t kreski = static_cast<size_t>(std::count(konto.begin(), konto.end(), '-'));
    if (konto.substr(0, konto.find('-')) == p.rozliczeniowy && kreski > 1 && konto.size() > 8 &&
        konto[8] == '-') {
      p.rozliczeniowy = konto.substr(0, 8);
      p.rachunek = Podciag(konto, 9, std::string::npos);
    }
  }
  return p;
}

std::string BankZKonta(const std::string& konto) {
  if (konto.empty()) return "-";
  std::string numer = RozdzielKonto(konto).rozliczeniowy;
  if (numer.empty())
    numer = konto.find('-') != std::string::npos ? Podciag(konto, 0, 8) : Podciag(konto, 2, 8);
  tQpdList& jednostki = ListaMalychBankow();
  UzupelnijZPlikuReferencyjnego(jednostki, tts_Male_Banki);
  if (jednostki.Count() == 0) return cp("» brak bazy banków");
  for (int i = 0; i < jednostki.Count(); ++i) {
    const auto* b = dynamic_cast<const TMalyBAnk*>(jednostki.Get(i));
    if (b && b->Numer == numer) return b->Nazwa;
  }
  return cp("» nie rozpoznany bank");
}

TUrzadSkarbowy* ZnajdzUrzad(const std::string& nip) {
  const std::string cyfry = SameCyfry(nip);
  if (cyfry.size() <= 2) return nullptr;
  tQpdList& urzedy = ListaUrzedow();
  UzupelnijZPlikuReferencyjnego(urzedy, tts_UrzedySkarbowe_Nowe);
  const auto urzad = [&](int i) { return dynamic_cast<TUrzadSkarbowy*>(urzedy.Get(i)); };
  if (PoprawnyNIP(cyfry)) {
    const std::string wpis = IniReadText(NipExceptionsFile(), cp("Wyjątki"), cyfry, "");
    const auto kreska = wpis.find('|');
    const std::string nazwa = wpis.substr(0, kreska);
    const std::string miasto = kreska == std::string::npos ? "" : wpis.substr(kreska + 1);
    if (!nazwa.empty() || !miasto.empty()) {
      for (int i = 0; i < urzedy.Count(); ++i) {
        TUrzadSkarbowy* u = urzad(i);
        if (u && TenSamTekst(u->Nazwa, nazwa) && TenSamTekst(u->Miasto, miasto)) return u;
      }
      PotwierdzZKluczem(cp("NIP jest na liście wyjątków, ale nie znalazłem dla niego pasującego "
                           "urzędu skarbowego!") +
                            "\r\n" + cp("Ustaw powiązanie jeszcze raz.") + "\r\n" + cyfry,
                        "BrakUrzeduDlaNIPuListaWyjatkow", true);
    }
  }
  for (int i = 0; i < urzedy.Count(); ++i) {
    TUrzadSkarbowy* u = urzad(i);
    if (!u) continue;
    for (const std::string* p : {&u->PrefiksNIP1, &u->PrefiksNIP2})
      if (!p->empty() && ZaczynaSie(*p, cyfry)) return u;
  }
  return nullptr;
}

std::string UrzadZNIP(const std::string& nip) {
  if (!PoprawnyNIP(nip)) return cp("BŁĘDNY NIP");
  const TUrzadSkarbowy* u = ZnajdzUrzad(nip);
  return u ? u->Nazwa + ' ' + u->Miasto : std::string();
}

std::string KontoUrzedu(const TUrzadSkarbowy& urzad, const std::string& przyrostek) {
  if (urzad.IBAN) {
    const PodzialKonta p = RozdzielKonto(urzad.Konto);
    std::string rachunek = SameCyfry(p.rachunek);
    if (rachunek.size() < 6) rachunek.insert(0, 6 - rachunek.size(), '0');
    const std::string cyfry = p.rozliczeniowy + rachunek + SameCyfry(przyrostek) + "000000";
    return CyfryKontrolneIBAN(cyfry) + cyfry;
  }
  std::string dopisek = przyrostek;
  if (dopisek.size() > 4 && SameCyfry(dopisek) == dopisek) dopisek.insert(3, "-");
  std::string wynik = urzad.Konto + dopisek;
  ZamienWszystkie(wynik, "--", "-");
  return wynik;
}

void PrzypiszNIP(const std::string& nip, const TUrzadSkarbowy& urzad) {
  const std::string cyfry = SameCyfry(nip);
  if (!cyfry.empty())
    IniWriteText(NipExceptionsFile(), cp("Wyjątki"), cyfry, urzad.Nazwa + '|' + urzad.Miasto);
}

void ZapiszWyjatkiUrzedu(const TUrzadSkarbowy& urzad) {
  size_t i = 0;
  const std::string& t = urzad.InneNIPy;
  while (i < t.size()) {
    const size_t koniec = std::min(t.find(' ', i), t.size());
    PrzypiszNIP(t.substr(i, koniec - i), urzad);
    i = koniec + 1;
  }
}

void EdytujUrzedy() {
  if (OtwieraczeStron().urzedy) OtwieraczeStron().urzedy();
}

int ImportujBanki(const std::string& plik) {
  const auto tresc = CzytajPlikJesliJest(plik);
  if (!tresc) Blad(cp("Nie udało się odczytać pliku:") + "\r\n" + plik);
  tQpdList& banki = ListaBankow();
  banki.EnsureLoaded();
  banki.FreeAll();
  banki.NotLoaded = false;
  for (std::string linia : PodzielNaLinie(*tresc)) {
    if (std::count(linia.begin(), linia.end(), '\t') <= 4) continue;
    for (const auto& [wzor, zamiana] : {std::pair{"ul.", "ul. "},
                                        {"pl.", "pl. "},
                                        {"al.", "al. "},
                                        {"os.", "os. "},
                                        {"o\x9c.", "o\x9c. "},
                                        {".", ". "},
                                        {"  ", " "}})
      ZamienWszystkie(linia, wzor, zamiana);
    const auto pole = [&](int n) { return PoleTekstu('\t', n, linia); };
    auto bank = std::make_unique<TBAnk>();
    bank->Str[0] = DoPrzecinka(pole(1));
    bank->Str[1] = pole(2);
    bank->Str[2] = pole(3);
    std::string nazwa = WielkieLiteryAdresu(pole(4) + ' ' + pole(5));
    for (const auto& [dlugo, krotko] : {std::pair{cp("Bank Spółdzielczy"), std::string("BS")},
                                        {cp("Oddział"), "O."},
                                        {"Filia", "F."},
                                        {cp("Zespół"), "Z."},
                                        {"Zamiejscowy", "Zam."}})
      ZamienWszystkie(nazwa, dlugo, krotko);
    bank->Str[3] = nazwa;
    bank->Str[4] = WielkieLiteryAdresu(pole(7));
    bank->Str[5] = pole(8);
    bank->Str[6] = WielkieLiteryAdresu(pole(9));
    bank->Str[7] = DoPrzecinka(pole(12));
    if (bank->Str[7].size() < 8) bank->Str[7].clear();
    for (int b = 0; b < 3; ++b)
      bank->Bool[static_cast<size_t>(b)] = TekstNaLiczbe(pole(13 + b), 0) > 0;
    bank->Int[0] = TekstNaLiczbe(pole(6), 0);
    banki.Add(std::move(bank));
  }
  ZapiszTabele(banki, tts_Banki);
  Potwierdz(Formatuj(cp("Banków: %d"), banki.Count()));
  return banki.Count();
}

}  // namespace drogowid

namespace drogowid {

std::vector<std::string> OpisyBankow() {
  tQpdList& banki = ListaBankow();
  banki.EnsureLoaded();
  std::vector<std::string> opisy;
  opisy.reserve(static_cast<size_t>(banki.Count()));
  for (int i = 0; i < banki.Count(); ++i) {
    const auto* bank = dynamic_cast<const TBAnk*>(banki.ObjectAt(i));
    if (!bank) continue;
    std::string opis = bank->Str[3];
    for (std::string czesc : {bank->Str[4], bank->Str[5] + ' ' + bank->Str[6]}) {
      Przytnij(czesc);
      if (!czesc.empty()) opis += ", " + czesc;
    }
    opisy.push_back("<b>" + ZnakiHtml(bank->Str[0]) + "</b>  " + ZnakiHtml(opis));
  }
  return opisy;
}

void PokazBazeBankow() {
  const std::vector<std::string> opisy = OpisyBankow();
  if (opisy.empty()) {
    Potwierdz(
        cp("*Baza banków jest pusta.\r\nWypełnij ją poleceniem \"Aktualizuj z danych KIR "
           "SA...\" na karcie \"Banki\"."));
    return;
  }
  PokazListe(opisy, Formatuj(cp("Baza banków (%d)"), static_cast<int>(opisy.size())),
             cp("Baza banków"));
}

}  // namespace drogowid
