#include "vehicles/StrukturaFaktury.h"

#include <array>
#include <cctype>

#include "base/Daty.h"
#include "base/Kodowanie.h"

namespace drogowid {
namespace {

using T = TypWartosci;
using Reguly = std::vector<RegulaElementu>;
constexpr int N = -1;  // no limit

const Reguly kIdentyfikacjaSprzedawcy{
    {"NIP", 1, 1, T::Nip},
    {"Nazwa", 1, 1, T::Znakowy512},
};
// The buyer's identifier is a choice: NIP, an EU VAT number, another identifier or none;
// the reader checks that exactly one of them is given.
const Reguly kIdentyfikacjaNabywcy{
    {"NIP", 0, 1, T::Nip},           {"KodUE", 0, 1, T::KodKraju}, {"NrVatUE", 0, 1, T::Znakowy},
    {"KodKraju", 0, 1, T::KodKraju}, {"NrID", 0, 1, T::Znakowy50}, {"BrakID", 0, 1, T::Wybor1},
    {"Nazwa", 0, 1, T::Znakowy512},
};
const Reguly kNaglowek{
    {"KodFormularza", 1, 1, T::KodFormularza},
    {"WariantFormularza", 1, 1, T::WariantFormularza},
    {"DataWytworzeniaFa", 1, 1, T::DataCzas},
    {"SystemInfo", 0, 1, T::Znakowy},
};
const Reguly kPodmiot1{
    {"PrefiksPodatnika", 0, 1, T::KodKraju},
    {"NrEORI", 0, 1, T::Znakowy},
    {"DaneIdentyfikacyjne", 1, 1, T::Zlozony, &kIdentyfikacjaSprzedawcy},
    {"Adres", 1, 1, T::Dowolny},
    {"AdresKoresp", 0, 1, T::Dowolny},
    {"DaneKontaktowe", 0, 3, T::Dowolny},
    {"StatusInfoPodatnika", 0, 1, T::Dowolny},
};
Reguly Podmiot2(WariantFaktury w) {
  Reguly r{
      {"NrEORI", 0, 1, T::Znakowy},
      {"DaneIdentyfikacyjne", 1, 1, T::Zlozony, &kIdentyfikacjaNabywcy},
      {"Adres", 0, 1, T::Dowolny},
      {"AdresKoresp", 0, 1, T::Dowolny},
      {"DaneKontaktowe", 0, 3, T::Dowolny},
      {"NrKlienta", 0, 1, T::Znakowy},
      {"IDNabywcy", 0, 1, T::Znakowy50},
  };
  if (w == WariantFaktury::FA3) {
    r.push_back({"JST", 1, 1, T::Wybor12});
    r.push_back({"GV", 1, 1, T::Wybor12});
  }
  return r;
}
const Reguly kOkresFa{
    {"P_6_Od", 1, 1, T::Data},
    {"P_6_Do", 1, 1, T::Data},
};
const Reguly kDaneFaKorygowanej{
    {"DataWystFaKorygowanej", 1, 1, T::Data},
    {"NrFaKorygowanej", 1, 1, T::Znakowy},
    {"NrKSeF", 0, 1, T::Wybor1},
    {"NrKSeFFaKorygowanej", 0, 1, T::Znakowy},
    {"NrKSeFN", 0, 1, T::Wybor1},
};
const Reguly kKluczWartosc{
    {"NrWiersza", 0, 1, T::Naturalny},
    {"Klucz", 1, 1, T::Znakowy},
    {"Wartosc", 1, 1, T::Znakowy},
};
Reguly FaWiersz(WariantFaktury w) {
  return {
      {"NrWierszaFa", 1, 1, T::Naturalny},
      {"UU_ID", 0, 1, T::Znakowy50},
      {"P_6A", 0, 1, T::Data},
      {"P_7", 0, 1, w == WariantFaktury::FA3 ? T::Znakowy512 : T::Znakowy},
      {"Indeks", 0, 1, T::Znakowy50},
      {"GTIN", 0, 1, T::Znakowy20},
      {"PKWiU", 0, 1, T::Znakowy50},
      {"CN", 0, 1, T::Znakowy50},
      {"PKOB", 0, 1, T::Znakowy50},
      {"P_8A", 0, 1, T::Znakowy},
      {"P_8B", 0, 1, T::Ilosc},
      {"P_9A", 0, 1, T::Kwota8},
      {"P_9B", 0, 1, T::Kwota8},
      {"P_10", 0, 1, T::Kwota8},
      {"P_11", 0, 1, T::Kwota},
      {"P_11A", 0, 1, T::Kwota},
      {"P_11Vat", 0, 1, T::Kwota},
      {"P_12", 0, 1, T::Stawka},
      {"P_12_XII", 0, 1, T::Procent},
      {"P_12_Zal_15", 0, 1, T::Wybor1},
      {"KwotaAkcyzy", 0, 1, T::Kwota},
      {"GTU", 0, 1, T::Znakowy},
      {"Procedura", 0, 1, T::Znakowy},
      {"KursWaluty", 0, 1, T::Ilosc},
      {"StanPrzed", 0, 1, T::Wybor1},
  };
}
const Reguly kInformacje{{"StopkaFaktury", 0, 1, T::Tekst3500}};
const Reguly kStopka{
    {"Informacje", 0, 3, T::Zlozony, &kInformacje},
    {"Rejestry", 0, 100, T::Dowolny},
};

Reguly Fa(WariantFaktury w, const Reguly* wiersz) {
  Reguly r{
      {"KodWaluty", 1, 1, T::Waluta},
      {"P_1", 1, 1, T::Data},
      {"P_1M", 0, 1, T::Znakowy},
      {"P_2", 1, 1, T::Znakowy},
      {"WZ", 0, 1000, T::Znakowy},
      {"P_6", 0, 1, T::Data},
      {"OkresFa", 0, 1, T::Zlozony, &kOkresFa},
  };
  // Net and VAT of the four rates that have a VAT in zloty beside it.
  static constexpr const char* kSumy[4][3] = {{"P_13_1", "P_14_1", "P_14_1W"},
                                              {"P_13_2", "P_14_2", "P_14_2W"},
                                              {"P_13_3", "P_14_3", "P_14_3W"},
                                              {"P_13_4", "P_14_4", "P_14_4W"}};
  for (const auto& suma : kSumy)
    for (const char* nazwa : suma) r.push_back({nazwa, 0, 1, T::Kwota});
  const Reguly dalej{
      {"P_13_5", 0, 1, T::Kwota},
      {"P_14_5", 0, 1, T::Kwota},
      {"P_13_6_1", 0, 1, T::Kwota},
      {"P_13_6_2", 0, 1, T::Kwota},
      {"P_13_6_3", 0, 1, T::Kwota},
      {"P_13_7", 0, 1, T::Kwota},
      {"P_13_8", 0, 1, T::Kwota},
      {"P_13_9", 0, 1, T::Kwota},
      {"P_13_10", 0, 1, T::Kwota},
      {"P_13_11", 0, 1, T::Kwota},
      {"P_15", 1, 1, T::Kwota},
      {"KursWalutyZ", 0, 1, T::Ilosc},
      {"Adnotacje", 1, 1, T::Dowolny},
      {"RodzajFaktury", 1, 1, T::Rodzaj},
      {"PrzyczynaKorekty", 0, 1, T::Znakowy},
      {"TypKorekty", 0, 1, T::TypKorekty},
      {"DaneFaKorygowanej", 0, w == WariantFaktury::FA3 ? 50000 : N, T::Zlozony,
       &kDaneFaKorygowanej},
      {"OkresFaKorygowanej", 0, 1, T::Znakowy},
      {"NrFaKorygowany", 0, 1, T::Znakowy},
      {"Podmiot1K", 0, 1, T::Dowolny},
      {"Podmiot2K", 0, 101, T::Dowolny},
      {"P_15ZK", 0, 1, T::Kwota},
      {"KursWalutyZK", 0, 1, T::Ilosc},
      {"ZaliczkaCzesciowa", 0, 31, T::Dowolny},
      {"FP", 0, 1, T::Wybor1},
      {"TP", 0, 1, T::Wybor1},
      {"DodatkowyOpis", 0, 10000, T::Zlozony, &kKluczWartosc},
      {"FakturaZaliczkowa", 0, 100, T::Dowolny},
      {"ZwrotAkcyzy", 0, 1, T::Wybor1},
      {"FaWiersz", 0, 10000, T::Zlozony, wiersz},
      {"Rozliczenie", 0, 1, T::Dowolny},
      {"Platnosc", 0, 1, T::Dowolny},
      {"WarunkiTransakcji", 0, 1, T::Dowolny},
      {"Zamowienie", 0, 1, T::Dowolny},
  };
  r.insert(r.end(), dalej.begin(), dalej.end());
  return r;
}

struct RegulyWariantu {
  Reguly podmiot2, wiersz, fa, faktura;
  explicit RegulyWariantu(WariantFaktury w)
      : podmiot2(Podmiot2(w)), wiersz(FaWiersz(w)), fa(Fa(w, &wiersz)) {
    faktura = {
        {"Naglowek", 1, 1, T::Zlozony, &kNaglowek}, {"Podmiot1", 1, 1, T::Zlozony, &kPodmiot1},
        {"Podmiot2", 1, 1, T::Zlozony, &podmiot2},  {"Podmiot3", 0, 100, T::Dowolny},
        {"PodmiotUpowazniony", 0, 1, T::Dowolny},   {"Fa", 1, 1, T::Zlozony, &fa},
        {"Stopka", 0, 1, T::Zlozony, &kStopka},
    };
    if (w == WariantFaktury::FA3) faktura.push_back({"Zalacznik", 0, 1, T::Dowolny});
  }
};

size_t Znakow(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool Cyfry(std::string_view t, size_t od, size_t ile) {
  if (od + ile > t.size()) return false;
  for (size_t i = od; i < od + ile; ++i)
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  return true;
}

// -?([1-9]\d{0,calk-1}|0)(\.\d{1,ulam})?
bool Dziesietna(std::string_view t, int calk, int ulam) {
  size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  const size_t start = i;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  const size_t cyfr = i - start;
  if (cyfr == 0 || static_cast<int>(cyfr) > calk || (cyfr > 1 && t[start] == '0')) return false;
  if (i == t.size()) return true;
  if (t[i] != '.') return false;
  const size_t ul = t.size() - i - 1;
  return ul >= 1 && static_cast<int>(ul) <= ulam && Cyfry(t, i + 1, ul);
}

bool JestData(std::string_view t) {
  return t.size() == 10 && t[4] == '-' && t[7] == '-' && DataFaktury(t) != 0;
}

bool JestDataCzas(std::string_view t) {
  if (t.size() < 19 || !Cyfry(t, 0, 4) || t[4] != '-' || !Cyfry(t, 5, 2) || t[7] != '-' ||
      !Cyfry(t, 8, 2) || t[10] != 'T' || !Cyfry(t, 11, 2) || t[13] != ':' || !Cyfry(t, 14, 2) ||
      t[16] != ':' || !Cyfry(t, 17, 2))
    return false;
  const int r = std::stoi(std::string(t.substr(0, 4))), m = std::stoi(std::string(t.substr(5, 2))),
            d = std::stoi(std::string(t.substr(8, 2)));
  if (!PoprawnaData(r, m, d)) return false;
  size_t i = 19;
  if (i < t.size() && t[i] == '.') {
    size_t j = i + 1;
    while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j;
    if (j == i + 1) return false;
    i = j;
  }
  if (i == t.size()) return true;
  if (t[i] == 'Z') return i + 1 == t.size();
  return (t[i] == '+' || t[i] == '-') && t.size() == i + 6 && Cyfry(t, i + 1, 2) &&
         t[i + 3] == ':' && Cyfry(t, i + 4, 2);
}

bool WielkieLitery(std::string_view t, size_t ile) {
  if (t.size() != ile) return false;
  for (char c : t)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

std::string Cytat(const std::string& wartosc) {
  std::string krotka = wartosc.size() > 40 ? wartosc.substr(0, 40) + "..." : wartosc;
  auto cp1250 = Utf8NaCp1250(krotka);
  return "\"" + (cp1250 ? *cp1250 : std::string("?")) + "\"";
}

}  // namespace

const std::vector<RegulaElementu>& RegulyFaktury(WariantFaktury wariant) {
  static const RegulyWariantu fa2(WariantFaktury::FA2), fa3(WariantFaktury::FA3);
  return wariant == WariantFaktury::FA3 ? fa3.faktura : fa2.faktura;
}

std::string ZwinBiale(std::string_view tekst) {
  std::string wynik;
  bool spacja = false;
  for (char c : tekst) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      spacja = !wynik.empty();
      continue;
    }
    if (spacja) wynik += ' ';
    spacja = false;
    wynik += c;
  }
  return wynik;
}

std::optional<int64_t> LiczbaDziesietna(std::string_view t, int miejsca) {
  if (!Dziesietna(t, 18, 18)) return std::nullopt;
  const bool ujemna = !t.empty() && t[0] == '-';
  if (ujemna) t.remove_prefix(1);
  const size_t kropka = t.find('.');
  const std::string_view calk = t.substr(0, kropka);
  const std::string_view ulam = kropka == std::string_view::npos ? "" : t.substr(kropka + 1);
  int64_t wartosc = 0;
  bool zaDuzo = false;
  auto cyfra = [&](int c) {
    if (wartosc > (INT64_MAX - c) / 10) zaDuzo = true;
    if (!zaDuzo) wartosc = wartosc * 10 + c;
  };
  for (char c : calk) cyfra(c - '0');
  for (int i = 0; i < miejsca; ++i) cyfra(static_cast<size_t>(i) < ulam.size() ? ulam[i] - '0' : 0);
  if (ulam.size() > static_cast<size_t>(miejsca)) {
    // Halves to even on what is cut off.
    const char pierwsza = ulam[static_cast<size_t>(miejsca)];
    bool dalejNiezero = false;
    for (size_t i = static_cast<size_t>(miejsca) + 1; i < ulam.size(); ++i)
      dalejNiezero |= ulam[i] != '0';
    if (pierwsza > '5' || (pierwsza == '5' && (dalejNiezero || wartosc % 2 == 1))) {
      if (wartosc == INT64_MAX)
        zaDuzo = true;
      else
        ++wartosc;
    }
  }
  if (zaDuzo) return std::nullopt;
  return static_cast<int64_t>(ujemna ? -wartosc : wartosc);
}

double DataFaktury(std::string_view t) {
  if (t.size() != 10 || !Cyfry(t, 0, 4) || t[4] != '-' || !Cyfry(t, 5, 2) || t[7] != '-' ||
      !Cyfry(t, 8, 2))
    return 0;
  const int r = std::stoi(std::string(t.substr(0, 4))), m = std::stoi(std::string(t.substr(5, 2))),
            d = std::stoi(std::string(t.substr(8, 2)));
  if (!PoprawnaData(r, m, d)) return 0;
  const double data = KodujDate(r, m, d);
  if (data < KodujDate(2006, 1, 1) || data > KodujDate(2050, 1, 1)) return 0;
  return data;
}

std::string BladWartosci(TypWartosci typ, const std::string& w, WariantFaktury wariant) {
  const bool fa3 = wariant == WariantFaktury::FA3;
  auto tekst = [&](size_t maks) {
    const size_t n = Znakow(w);
    return n >= 1 && n <= maks
               ? std::string()
               : cp("tekst musi mieć od 1 do ") + std::to_string(maks) + cp(" znaków");
  };
  auto jesli = [&](bool dobrze, const char* czym) {
    return dobrze ? std::string() : Cytat(w) + cp(" nie jest ") + cp(czym);
  };
  switch (typ) {
    case T::Zlozony:
    case T::Dowolny:
      return {};
    case T::Znakowy:
      return tekst(256);
    case T::Znakowy20:
      return tekst(20);
    case T::Znakowy50:
      return tekst(50);
    case T::Znakowy512:
      return tekst(512);
    case T::Tekst3500:
      return tekst(3500);
    case T::Kwota:
      return jesli(Dziesietna(w, 16, 2), "kwotą (np. 1234.56)");
    case T::Kwota8:
      return jesli(Dziesietna(w, 14, 8), "kwotą (do 8 miejsc po kropce)");
    case T::Ilosc:
      return jesli(Dziesietna(w, 16, 6), "liczbą (do 6 miejsc po kropce)");
    case T::Procent: {
      const auto p = LiczbaDziesietna(w, 6);
      return jesli(Dziesietna(w, 3, 6) && p && *p >= 0 && *p <= 100000000, "procentem od 0 do 100");
    }
    case T::Data:
      return jesli(JestData(w), "datą od 2006-01-01 do 2050-01-01 w postaci RRRR-MM-DD");
    case T::DataCzas:
      return jesli(JestDataCzas(w), "datą i godziną (RRRR-MM-DDTgg:mm:ss)");
    case T::Nip:
      return jesli(
          w.size() == 10 && Cyfry(w, 0, 10) && w[0] != '0' && !(w[1] == '0' && w[2] == '0'),
          "numerem NIP (10 cyfr bez kresek)");
    case T::Naturalny:
      return jesli(!w.empty() && w.size() <= 14 && Cyfry(w, 0, w.size()) &&
                       w.find_first_not_of('0') != std::string::npos,
                   "liczbą naturalną");
    case T::Stawka: {
      static const std::array<const char*, 14> kFa3{"23", "22", "8",    "7",     "5",
                                                    "4",  "3",  "0 KR", "0 WDT", "0 EX",
                                                    "zw", "oo", "np I", "np II"};
      static const std::array<const char*, 11> kFa2{"23", "22", "8",  "7",  "5", "4",
                                                    "3",  "0",  "zw", "oo", "np"};
      bool jest = false;
      if (fa3)
        for (const char* s : kFa3) jest |= w == s;
      else
        for (const char* s : kFa2) jest |= w == s;
      return jesli(
          jest, fa3 ? "stawką VAT (23, 22, 8, 7, 5, 4, 3, 0 KR, 0 WDT, 0 EX, zw, oo, np I, np II)"
                    : "stawką VAT (23, 22, 8, 7, 5, 4, 3, 0, zw, oo, np)");
    }
    case T::Rodzaj:
      return jesli(w == "VAT" || w == "KOR" || w == "ZAL" || w == "ROZ" || w == "UPR" ||
                       w == "KOR_ZAL" || w == "KOR_ROZ",
                   "rodzajem faktury (VAT, KOR, ZAL, ROZ, UPR, KOR_ZAL, KOR_ROZ)");
    case T::TypKorekty:
      return jesli(w == "1" || w == "2" || w == "3", "typem korekty (1, 2 lub 3)");
    case T::Waluta:
      return jesli(WielkieLitery(w, 3), "kodem waluty (np. PLN)");
    case T::KodKraju:
      return jesli(WielkieLitery(w, 2), "kodem kraju (np. PL)");
    case T::Wybor1:
      return jesli(w == "1", "wartością 1");
    case T::Wybor12:
      return jesli(w == "1" || w == "2", "wartością 1 lub 2");
    case T::KodFormularza:
      return jesli(w == "FA", "kodem formularza FA");
    case T::WariantFormularza:
      return jesli(w == (fa3 ? "3" : "2"), fa3 ? "wariantem 3 (FA(3))" : "wariantem 2 (FA(2))");
  }
  return {};
}

}  // namespace drogowid
