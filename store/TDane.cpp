#include "store/TDane.h"

#include <initializer_list>
#include <vector>

#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/QpdObject.h"
#include "store/QpdStream.h"
#include "store/Ustawienia.h"

namespace drogowid {

namespace {

// Two texts in one stream text: one copy when they are identical, else "a|b".
std::string Para(const std::string& a, const std::string& b) {
  return a == b ? a : a + '|' + b;
}

// `uzupelnij`: an empty half means the other one (a mailing address left empty is the
// main address).
void RozdzielPare(const std::string& t, std::string& a, std::string& b, bool uzupelnij) {
  const auto kreska = t.find('|');
  if (kreska == std::string::npos) {
    a = t;
    b = t;
    return;
  }
  a = t.substr(0, kreska);
  b = t.substr(kreska + 1);
  if (uzupelnij) {
    if (b.empty()) b = a;
    if (a.empty()) a = b;
  }
}

std::string Polacz(std::initializer_list<const std::string*> pola, char separator) {
  std::string wynik;
  bool pierwszy = true;
  for (const auto* p : pola) {
    if (!pierwszy) wynik += separator;
    wynik += *p;
    pierwszy = false;
  }
  return wynik;
}

// Fields of a text split at the separator; fields beyond the last one present are empty.
// With `ostatniDoKonca` the last field runs to the end of the text, separators and all,
// so a value holding the separator comes back whole.
void Rozdziel(const std::string& t, char separator, std::initializer_list<std::string*> pola,
              bool ostatniDoKonca = false) {
  std::string::size_type poczatek = 0;
  bool koniec = false;
  size_t numer = 0;
  for (auto* p : pola) {
    ++numer;
    if (koniec) {
      p->clear();
      continue;
    }
    const auto sep =
        ostatniDoKonca && numer == pola.size() ? std::string::npos : t.find(separator, poczatek);
    if (sep == std::string::npos) {
      *p = t.substr(poczatek);
      koniec = true;
    } else {
      *p = t.substr(poczatek, sep - poczatek);
      poczatek = sep + 1;
    }
  }
}

std::string SameLitery(const std::string& t) {
  std::string wynik;
  for (char z : t)
    if (JestLitera(z)) wynik += z;
  return wynik;
}

}  // namespace

void LoadDane(TDane& d, tQpdStream& s) {
  d.id = s.ReadString();
  d.Nazwa = s.ReadString();
  d.ImieNazwisko = s.ReadString();
  d.Firma = s.ReadString();
  if (d.Nazwa.empty()) d.Nazwa = d.Firma;
  if (d.Nazwa.empty()) d.Nazwa = d.ImieNazwisko;
  if (d.id.empty()) d.id = Skroc(12, SameLitery(d.Nazwa));
  if (d.ImieNazwisko.empty() && d.Firma.empty() && !d.Nazwa.empty()) {
    // One space: a person's first name and surname.
    int spacje = 0;
    for (char z : d.Nazwa) spacje += z == ' ';
    (spacje == 1 ? d.ImieNazwisko : d.Firma) = d.Nazwa;
  }
  RozdzielPare(s.ReadString(), d.Adres, d.AdresWysylki, true);
  RozdzielPare(s.ReadString(), d.Kod, d.KodWysylki, true);
  RozdzielPare(s.ReadString(), d.Miasto, d.MiastoWysylki, true);
  d.Bank = s.ReadString();
  d.Konto = s.ReadString();
  d.NIP = s.ReadString();
  d.Regon = s.ReadString();
  d.PEsel = s.ReadString();
  RozdzielPare(s.ReadString(), d.Paszport, d.samochod, false);
  Rozdziel(s.ReadString(), '|', {&d.Dowod, &d.dowodWystawca, &d.dowodDataW}, true);
  Rozdziel(s.ReadString(), '|', {&d.email, &d.www}, true);
  d.telefon = s.ReadString();
  d.faks = s.ReadString();
  d.komorka = s.ReadString();
}

void StoreDane(const TDane& d, tQpdStream& s) {
  s.WriteString(d.id);
  s.WriteString(d.Nazwa);
  s.WriteString(d.ImieNazwisko);
  s.WriteString(d.Firma);
  s.WriteString(Para(d.Adres, d.AdresWysylki));
  s.WriteString(Para(d.Kod, d.KodWysylki));
  s.WriteString(Para(d.Miasto, d.MiastoWysylki));
  s.WriteString(d.Bank);
  s.WriteString(d.Konto);
  s.WriteString(d.NIP);
  s.WriteString(d.Regon);
  s.WriteString(d.PEsel);
  s.WriteString(Para(d.Paszport, d.samochod));
  s.WriteString(Polacz({&d.Dowod, &d.dowodWystawca, &d.dowodDataW}, '|'));
  s.WriteString(Polacz({&d.email, &d.www}, '|'));
  s.WriteString(d.telefon);
  s.WriteString(d.faks);
  s.WriteString(d.komorka);
}

bool DaneEqual(const TDane& a, const TDane& b) {
  return TenSamTekst(DaneExportLine(a, '\t'), DaneExportLine(b, '\t'));
}

bool DaneIsEmpty(const TDane& d) {
  bool pusty = true;
  DlaPolDanych(d, [&](const std::string& nazwa, const std::string& wartosc) {
    if (nazwa != "samochod" && !wartosc.empty()) pusty = false;
  });
  return pusty;
}

bool HasMailingAddress(const TDane& d) {
  if (d.AdresWysylki.empty() || d.KodWysylki.empty() || d.MiastoWysylki.empty()) return false;
  return d.AdresWysylki != d.Adres || d.KodWysylki != d.Kod || d.MiastoWysylki != d.Miasto;
}

std::string AddressLine(const TDane& d) {
  if (d.Adres.empty() && d.Kod.empty() && d.Miasto.empty()) return {};
  return d.Adres + ", " + d.Kod + ' ' + d.Miasto;
}

std::string AddressHtml(const TDane& d) {
  std::string wynik;
  if (!d.ImieNazwisko.empty()) wynik += d.ImieNazwisko + "<br>";
  if (!d.Firma.empty()) wynik += d.Firma + "<br>";
  return wynik + d.Adres + "<br><b>" + d.Kod + ' ' + d.Miasto + "</b>";
}

std::string SummaryRow(const TDane& d) {
  return Polacz({&d.ImieNazwisko, &d.Firma, &d.Adres, &d.Kod, &d.Miasto, &d.NIP, &d.telefon,
                 &d.faks, &d.email, &d.Bank, &d.Konto},
                '\t');
}

std::string TabRow(const TDane& d) {
  return Polacz({&d.id,           &d.Nazwa,      &d.ImieNazwisko,  &d.Firma,   &d.Adres, &d.Kod,
                 &d.Miasto,       &d.Bank,       &d.Konto,         &d.NIP,     &d.Regon, &d.PEsel,
                 &d.Paszport,     &d.Dowod,      &d.email,         &d.telefon, &d.faks,  &d.komorka,
                 &d.AdresWysylki, &d.KodWysylki, &d.MiastoWysylki, &d.www},
                '\t');
}

void FromTabRow(const std::string& wiersz, TDane& d) {
  Rozdziel(wiersz, '\t',
           {&d.id,           &d.Nazwa,      &d.ImieNazwisko,  &d.Firma,   &d.Adres, &d.Kod,
            &d.Miasto,       &d.Bank,       &d.Konto,         &d.NIP,     &d.Regon, &d.PEsel,
            &d.Paszport,     &d.Dowod,      &d.email,         &d.telefon, &d.faks,  &d.komorka,
            &d.AdresWysylki, &d.KodWysylki, &d.MiastoWysylki, &d.www});
}

std::string PartyHtml(const TDane& d, bool faktura, bool korespondencja, bool dostawa) {
  if (DaneIsEmpty(d)) return "-";
  const std::string tekst = faktura ? "<fakturatextfont>" : "<textfont>";
  std::string wynik =
      tekst + "</i><b>" + d.Nazwa + "</b><br>" + d.Adres + ", " + d.Kod + ' ' + d.Miasto + "<br>";
  if (HasMailingAddress(d)) {
    const std::string wysylka = d.AdresWysylki + ", " + d.KodWysylki + ' ' + d.MiastoWysylki;
    if (korespondencja) wynik += "adres do korespondencji: " + wysylka + "<br>";
    if (dostawa) wynik += "<b>adres dostawy: " + wysylka + "</b><br>";
  }
  const std::string kreska = cp("  –  ");
  std::string numery;
  auto dodaj = [&](const std::string& co) {
    if (!numery.empty()) numery += kreska;
    numery += co;
  };
  if (!d.NIP.empty()) dodaj("NIP: " + d.NIP);
  if (!d.Regon.empty()) dodaj("REGON: " + d.Regon);
  if (!d.PEsel.empty() && d.Firma.empty()) dodaj("PESEL: " + d.PEsel);
  if (!numery.empty()) wynik += numery + "<br>";
  if ((!faktura || ReadSharedSettingBool("Faktury", "NaFakturzeWszystkieDostepneDane", false)) &&
      (!d.telefon.empty() || !d.faks.empty() || !d.email.empty())) {
    wynik += faktura ? "<fakturaopisfont>" : "<opisfont>";
    if (!d.telefon.empty()) wynik += "telefon: " + d.telefon;
    if (!d.faks.empty()) wynik += kreska + "faks: " + d.faks;
    if (!d.email.empty()) wynik += kreska + "e-mail: " + d.email;
    wynik += "<br>";
  }
  wynik += tekst;
  if (!d.Bank.empty() || !d.Konto.empty()) wynik += "konto: " + d.Konto + " (" + d.Bank + ')';
  if (faktura && !d.samochod.empty())
    wynik += "<fakturaopisfont>numer rejestracyjny pojazdu: <fakturatextfont>" + d.samochod;
  return wynik;
}

void PodajPolaDanych(OdbiorcaPol& odbiorca, const std::string& nazwa, const TDane& d) {
  odbiorca.PoczatekRekordu(nazwa);
  DlaPolDanych(d, [&](const std::string& pole, const std::string& wartosc) {
    if (!wartosc.empty()) odbiorca.Tekst(pole, wartosc);
  });
  odbiorca.KoniecRekordu();
}

std::string DaneExportLine(const TDane& d, char separator) {
  std::string wynik;
  DlaPolDanych(d, [&](const std::string&, const std::string& wartosc) {
    wynik += wartosc;
    wynik += separator;
  });
  return wynik;
}

std::string DaneExportTitle(char separator) {
  std::string wynik;
  DlaPolDanych(TDane{}, [&](const std::string& nazwa, const std::string&) {
    wynik += nazwa;
    wynik += separator;
  });
  return wynik;
}

}  // namespace drogowid
