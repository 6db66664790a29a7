#include "reports/ui/Wydruki.h"

#include <QPainter>

#include <algorithm>
#include <set>

#include "base/Dialogi.h"
#include "base/Teksty.h"
#include "reports/ZnacznikiRaportu.h"
#include "reports/ui/Drukarka.h"
#include "widgets/ui/RendererZnacznikow.h"

namespace drogowid {
namespace {

QRect ObszarTekstu() {
  const Prostokat& o = Drukarka().Geo().obszar;
  return QRect(QPoint(o.lewo, o.gora), QPoint(o.prawo - 1, o.dol - 1));
}

// Height of a text drawn (or measured) in a box of the box's width, in the canvas font.
int Rysuj(const std::string& tekst, const QRect& pudelko, bool tylkoMierz) {
  QPainter& p = Drukarka().Plotno();
  const QSizeF r = RysujZnaczniki(p, DoQtRaportu(tekst), QRectF(pudelko), tylkoMierz);
  return static_cast<int>(std::ceil(r.height()));
}

QSizeF Mierz(const QFont& f, const std::string& tekst, int szerokosc) {
  return MierzZnaczniki(f, DoQtRaportu(tekst), szerokosc, Drukarka().Plotno().device());
}

void NumerStrony(const std::string& tekst) {
  TDrukarka& d = Drukarka();
  const Prostokat& o = d.Geo().obszar;
  const QFont poprzednia = d.Plotno().font();
  d.Plotno().setFont(d.CzcionkaQt(Czcionka::Text));
  Rysuj(tekst, QRect(o.prawo, o.dol, d.MmNaPikseleX(150), d.MmNaPikseleY(100)), false);
  d.Plotno().setFont(poprzednia);
}

void StronaDalej(SlotPlotna slot) {
  TDrukarka& d = Drukarka();
  d.ZapamietajStanPlotna(slot);
  d.NowaStrona();
  d.PrzywrocStanPlotna(slot);
}

}  // namespace

int DrukujBlok(std::string tekst, QRect pudelko, const QFont* czcionka, int wyrownanie,
               int rozmiar) {
  TDrukarka& d = Drukarka();
  QPainter& p = d.Plotno();
  if (czcionka) p.setFont(*czcionka);
  if (rozmiar > 0) {
    QFont f = p.font();
    f.setPointSize(rozmiar);
    p.setFont(f);
  }
  d.PrzygotujZnaczniki(tekst, true);
  const QFont start = p.font();
  const int wysokosc = Rysuj(tekst, pudelko, true);
  p.setFont(start);
  if (wyrownanie == 1)
    pudelko.moveTop((pudelko.top() + pudelko.bottom() + 1) / 2 - wysokosc / 2);
  else if (wyrownanie == 2)
    pudelko.moveTop(pudelko.bottom() + 1 - wysokosc);
  Rysuj(tekst, pudelko, false);
  return wysokosc;
}

int DrukujBlok(int& pozycja, std::string tekst, QRect pudelko, const QFont* czcionka,
               int wyrownanie, int rozmiar) {
  pudelko.setTop(pozycja);
  const int h = DrukujBlok(std::move(tekst), pudelko, czcionka, wyrownanie, rozmiar);
  pozycja += h;
  return h;
}

void DrukujDwieKolumny(int& pozycja, const std::string& lewy, const std::string& prawy,
                       const QRect& pudelko, int podzial, const QFont* czcionka, int rozmiar,
                       int wyrownanie, bool doPrawej) {
  TDrukarka& d = Drukarka();
  const int p = std::clamp(podzial, 20, 80);
  const int lewo = pudelko.left();
  const int prawo = pudelko.right() + 1;
  const int punkt = lewo + static_cast<int>(std::lround((prawo - lewo) * p / 100.0));
  int yl = pozycja;
  int yp = pozycja;
  QRect l = pudelko;
  l.setRight(punkt - d.MmNaPikseleX(50) - 1);
  QRect r = pudelko;
  r.setLeft(punkt);
  const int hl = DrukujBlok(yl, lewy, l, czcionka, wyrownanie, rozmiar);
  const int hp =
      DrukujBlok(yp, doPrawej ? "<right>" + prawy : prawy, r, czcionka, wyrownanie, rozmiar);
  pozycja += std::max(hl, hp);
}

void DrukujLinie(int& pozycja, int x1, int przed, int grubosc, int x2, int po, int y) {
  QPainter& p = Drukarka().Plotno();
  const QPen pioro = p.pen();
  QPen nowe = pioro;
  nowe.setWidth(grubosc);
  p.setPen(nowe);
  p.drawLine(x1, y, x2, y);
  p.setPen(pioro);
  pozycja += przed + po;
}

bool DrukujTekst(const std::string& nazwa, const std::string& tekst, const QFont* czcionka,
                 int rozmiar, int odstep, int start, bool biurowy) {
  TDrukarka& d = Drukarka();
  if (start <= 0) d.RozpocznijWydruk(nazwa, biurowy, false, true);
  try {
    QPainter& p = d.Plotno();
    p.setFont(czcionka ? *czcionka : d.CzcionkaQt(Czcionka::Text));
    if (rozmiar > 0) {
      QFont f = p.font();
      f.setPointSize(rozmiar);
      p.setFont(f);
    }
    const QRect obszar = ObszarTekstu();
    QRect pudelko = obszar;
    if (start > 0) pudelko.setTop(start);
    std::string t = tekst;
    d.PrzygotujZnaczniki(t, false);
    ZamienWszystkie(t, "<br>", "\r\n");
    PrzeniesienieWyrownania wyrownanie;
    const int przerwa = d.MmNaPikseleY(odstep);
    int numerowana = 1;
    for (std::string& linia : PodzielNaLinie(t)) {
      wyrownanie.Zastosuj(linia);
      if (linia == "<half>" || linia == "</half>") continue;
      const bool znacznik = linia == "<newpage>" || linia == "<halfpage>";
      const std::string rysowana = znacznik ? std::string() : linia;
      const QFont przed = p.font();
      const int h = Rysuj(rysowana, pudelko, true);
      p.setFont(przed);
      if (pudelko.top() + h > obszar.bottom() + 1 || linia == "<newpage>") {
        StronaDalej(SlotPlotna::Silnik);
        pudelko.moveTop(obszar.top());
        pudelko.setBottom(obszar.bottom());
      } else if (linia == "<halfpage>") {
        const int m = (obszar.top() + obszar.bottom() + 1) / 2;
        d.ZapamietajStanPlotna(SlotPlotna::Silnik);
        QPen kreski(Qt::black);
        kreski.setStyle(Qt::DashLine);
        p.setPen(kreski);
        p.drawLine(pudelko.left(), m, pudelko.right(), m);
        pudelko.setTop(m + d.MmNaPikseleY(10));
        d.PrzywrocStanPlotna(SlotPlotna::Silnik);
      }
      const int narysowana = Rysuj(rysowana, pudelko, false);
      pudelko.setTop(pudelko.top() + przerwa + narysowana);
      // The number once per page (drawn again it would repeat in the document's text).
      if (d.LiczbaStron() > 1 && d.LiczbaStron() != numerowana) {
        numerowana = d.LiczbaStron();
        NumerStrony(std::to_string(numerowana));
      }
    }
    d.DrukujStempel();
  } catch (...) {
    if (start <= 0) d.PorzucWydruk();
    throw;
  }
  if (start > 0) return true;
  d.ZakonczWydruk();
  return d.wydrukowano && !d.podglad;
}

void UlozTabele(std::vector<std::string>& wiersze, const UstawieniaTabeli& u, const QRect& cialo,
                int* pozycja, const LinieTabeli& linie) {
  TDrukarka& d = Drukarka();
  QPainter& p = d.Plotno();
  const QFont textFont = d.CzcionkaQt(Czcionka::Text);
  const QFont opisFont = d.CzcionkaQt(Czcionka::Opis);
  const QFont titleFont = d.CzcionkaQt(Czcionka::Title);
  const auto zTekstem = [](const std::string& t) { return t.empty() ? t : "<textfont>" + t; };
  std::string tytul = zTekstem(u.tytul);
  std::string stopka = u.stopka.empty() ? u.stopka : "<opisfont>" + u.stopka;
  d.PrzygotujZnaczniki(tytul, true);
  d.PrzygotujZnaczniki(stopka, true);

  const int cialoLewo = cialo.left();
  const int cialoPrawo = cialo.right() + 1;
  const int w = cialoPrawo - cialoLewo;
  const auto obliczCialo = [&](int& gora, int& dol, QRect& tytulBox, QRect& stopkaBox) {
    gora = cialo.top();
    dol = cialo.bottom() + 1;
    tytulBox = cialo;
    stopkaBox = cialo;
    if (!tytul.empty()) {
      const int h = static_cast<int>(std::ceil(Mierz(textFont, tytul, w).height()));
      tytulBox.setBottom(cialo.top() + h + d.MmNaPikseleY(20) - 1);
      gora = tytulBox.bottom() + 1;
    }
    if (!stopka.empty()) {
      const int h = static_cast<int>(std::ceil(Mierz(textFont, stopka, w).height()));
      stopkaBox.setTop(dol - h - d.MmNaPikseleY(20));
      dol = stopkaBox.top();
    }
  };
  int gora = 0, dol = 0;
  QRect tytulBox, stopkaBox;
  obliczCialo(gora, dol, tytulBox, stopkaBox);

  const int m = static_cast<int>(wiersze.size());
  const int n = LiczbaKolumnTabeli(wiersze);
  if (n > NajwiecejKolumn) Blad(KomunikatZaDuzoKolumn(n));
  const int wx = d.MmNaPikseleX(u.wciecieX);
  const int wy = d.MmNaPikseleY(u.wciecieY);
  const auto czcionkaWiersza = [&](int i) -> const QFont& {
    return (i == 0 && u.wierszNaglowka) || (i == m - 1 && u.wierszPodsumowania) ? opisFont
                                                                                : textFont;
  };
  std::vector<int> szerokosci;
  std::vector<int> wciecia(static_cast<size_t>(n), wx);  // each column's left and right inset
  std::vector<int> wysokosci(static_cast<size_t>(m));
  if (m > 0) {
    for (auto& wiersz : wiersze) d.PrzygotujZnaczniki(wiersz, true);
    // Natural width: the widest line of a column's cells; minimum: its widest word, so
    // that a column narrowed to it breaks no word.
    std::vector<int> naturalne(static_cast<size_t>(n), 0);
    std::vector<int> minimalne(static_cast<size_t>(n), 0);
    QPaintDevice* urzadzenie = p.device();
    for (int i = 0; i < m; ++i) {
      const auto komorki = KomorkiWiersza(wiersze[static_cast<size_t>(i)], n);
      for (int j = 0; j < n; ++j) {
        const size_t js = static_cast<size_t>(j);
        if (komorki[js].empty()) continue;
        const QString tekst = DoQtRaportu(std::string(komorki[js]));
        const QSizeF r = MierzZnaczniki(czcionkaWiersza(i), tekst, w, urzadzenie);
        naturalne[js] = std::max(naturalne[js], static_cast<int>(std::ceil(r.width())));
        const double slowo = NajszerszeSlowoZnacznikow(czcionkaWiersza(i), tekst, urzadzenie);
        minimalne[js] = std::max(minimalne[js], static_cast<int>(std::ceil(slowo)) + 1);
      }
    }
    for (int& s : naturalne) s += 4 * wx;
    for (int& s : minimalne) s += 4 * wx;
    // About 1 mm between cells where the page has room for it, half on either side.
    const std::vector<int> odstepy = DodajOdstepyKolumn(naturalne, minimalne, u.procentyKolumn, w,
                                                        u.kolumnaRozciagana, d.MmNaPikseleX(10));
    for (int j = 0; j < n; ++j)
      wciecia[static_cast<size_t>(j)] = wx + odstepy[static_cast<size_t>(j)] / 2;
    auto wynik = SzerokosciKolumn(naturalne, u.procentyKolumn, w, u.kolumnaRozciagana,
                                  u.kolumnyStale, minimalne);
    if (!wynik) Blad(KomunikatZaSzerokiejTabeli());
    szerokosci = std::move(*wynik);
    for (int i = 0; i < m; ++i) {
      const auto komorki = KomorkiWiersza(wiersze[static_cast<size_t>(i)], n);
      int najwyzsza = 0;
      for (int j = 0; j < n; ++j) {
        try {
          const QSizeF r = Mierz(czcionkaWiersza(i), std::string(komorki[static_cast<size_t>(j)]),
                                 std::max(1, szerokosci[static_cast<size_t>(j)] -
                                                 2 * wciecia[static_cast<size_t>(j)]));
          najwyzsza = std::max(najwyzsza, static_cast<int>(std::ceil(r.height())));
        } catch (const std::exception&) {
          // A cell that cannot be measured counts as empty.
        }
      }
      wysokosci[static_cast<size_t>(i)] = najwyzsza + 2 * wy;
    }
  }

  if (pozycja) gora = *pozycja;
  int y = gora;
  const std::string podtytul = zTekstem(u.podtytul);
  const std::string nagL = zTekstem(u.naglowekLewy), nagP = zTekstem(u.naglowekPrawy);
  const QRect szeroki(cialoLewo, y, w, std::max(1, dol - y));
  if (!podtytul.empty()) DrukujBlok(y, podtytul, szeroki, &titleFont);
  const bool naglowek = !nagL.empty() || !nagP.empty();
  if (!podtytul.empty() && naglowek && u.liniaPoPodtytule)
    DrukujLinie(y, cialoLewo, d.MmNaPikseleY(5), 1, cialoPrawo, d.MmNaPikseleY(5), y);
  if (naglowek) DrukujDwieKolumny(y, nagL, nagP, szeroki, u.podzialNaglowka, &titleFont);
  y += d.MmNaPikseleY(15);

  const auto dekoracje = [&]() {
    d.DrukujStempel();
    if (d.LiczbaStron() > 1) NumerStrony(std::to_string(d.LiczbaStron()));
    if (d.LiczbaStron() == 1 && u.drukujTytul && !tytul.empty())
      DrukujBlok(tytul, tytulBox, &textFont);
    if (!stopka.empty()) DrukujBlok(stopka, stopkaBox, &textFont);
  };
  dekoracje();

  std::set<std::pair<int, int>> bezLinii(u.komorkiBezLinii.begin(), u.komorkiBezLinii.end());
  std::vector<int> granice(static_cast<size_t>(n) + 1);
  std::vector<char> pionowe(static_cast<size_t>(n) + 1), gorne(static_cast<size_t>(n)),
      dolne(static_cast<size_t>(n)), dolnePoprzedniego(static_cast<size_t>(n));
  std::vector<int> otwartaOd(static_cast<size_t>(n) + 1, -1);
  int dolnaPoprzedniego = -1;
  const auto zamknijPionowe = [&] {
    for (size_t k = 0; k < otwartaOd.size(); ++k)
      if (otwartaOd[k] >= 0) {
        p.drawLine(granice[k], otwartaOd[k], granice[k], y);
        otwartaOd[k] = -1;
      }
  };
  const auto rysujWiersz = [&](int i) {
    const int h = wysokosci[static_cast<size_t>(i)];
    const auto komorki = KomorkiWiersza(wiersze[static_cast<size_t>(i)], n);
    int x = cialoLewo;
    for (int j = 0; j < n; ++j) {
      const size_t js = static_cast<size_t>(j);
      const int sz = szerokosci[js];
      const int wc = wciecia[js];
      const int prawo = std::min(x + sz - wc, cialoPrawo);
      p.setFont(czcionkaWiersza(i));
      if (!komorki[js].empty())
        Rysuj(std::string(komorki[js]),
              QRect(QPoint(x + wc, y + wy), QPoint(std::max(x + wc, prawo - 1), y + h - 1)), false);
      const LinieKomorki l = LinieKomorkiTabeli(j, i, n, m, !bezLinii.contains({j, i}), linie);
      granice[js] = x;
      granice[js + 1] = x + sz;
      pionowe[js] = pionowe[js] || l.lewa;
      pionowe[js + 1] = l.prawa;
      gorne[js] = l.gorna;
      dolne[js] = l.dolna;
      x += sz;
    }
    // A line shared by two cells is drawn once: vertical lines run down as far as the
    // rows below continue them, a row's top that the row above closed is not drawn again,
    // and a row's edges are long lines. The page then holds a few lines per row.
    for (size_t k = 0; k < granice.size(); ++k) {
      if (pionowe[k] && otwartaOd[k] < 0) otwartaOd[k] = y;
      if (!pionowe[k] && otwartaOd[k] >= 0) {
        p.drawLine(granice[k], otwartaOd[k], granice[k], y);
        otwartaOd[k] = -1;
      }
    }
    if (dolnaPoprzedniego == y)
      for (size_t j = 0; j < gorne.size(); ++j) gorne[j] = gorne[j] && !dolnePoprzedniego[j];
    for (const auto& [krawedz, wysokosc] : {std::pair{&gorne, y}, std::pair{&dolne, y + h}}) {
      for (size_t j = 0; j < krawedz->size();) {
        size_t k = j;
        while (k < krawedz->size() && (*krawedz)[k]) ++k;
        if (k > j) p.drawLine(granice[j], wysokosc, granice[k], wysokosc);
        j = k + 1;
      }
    }
    std::fill(pionowe.begin(), pionowe.end(), 0);
    dolnePoprzedniego = dolne;
    y += h;
    dolnaPoprzedniego = y;
  };
  // The heading row is repeated at the top of every continuation page, and it never
  // stays alone at the bottom of the first one.
  const bool naglowekTabeli = u.wierszNaglowka && m > 1;
  for (int i = 0; i < m; ++i) {
    int h = wysokosci[static_cast<size_t>(i)];
    if (i == 0 && naglowekTabeli) h += wysokosci[1];
    if (y + h > dol) {
      zamknijPionowe();
      dolnaPoprzedniego = -1;
      if (d.LiczbaStron() == 1) NumerStrony("&gt;&gt;");
      StronaDalej(SlotPlotna::Tabela);
      obliczCialo(gora, dol, tytulBox, stopkaBox);
      y = gora;
      if (pozycja) *pozycja = y;
      dekoracje();
      if (naglowekTabeli && i > 0) rysujWiersz(0);
    }
    rysujWiersz(i);
  }

  zamknijPionowe();
  const std::string poL = zTekstem(u.poLewy), poP = zTekstem(u.poPrawy);
  const std::string koncowy = zTekstem(u.tekstKoncowy);
  const QRect dalej(cialoLewo, y, w, std::max(1, dol - y));
  const bool po = !poL.empty() || !poP.empty();
  if (po) DrukujDwieKolumny(y, poL, poP, dalej, u.podzialPo, &textFont);
  if (!koncowy.empty() && po && u.liniaPrzedKoncowym)
    DrukujLinie(y, cialoLewo, d.MmNaPikseleY(5), 1, cialoPrawo, d.MmNaPikseleY(5), y);
  if (!koncowy.empty()) DrukujBlok(y, koncowy, dalej, &opisFont);
  if (pozycja) *pozycja = y;
}

bool DrukujTabele(std::vector<std::string>& wiersze, const UstawieniaTabeli& u) {
  TDrukarka& d = Drukarka();
  d.RozpocznijWydruk(u.nazwa, u.biurowy, false, true);
  try {
    UlozTabele(wiersze, u, ObszarTekstu(), nullptr, LinieTabeli{});
  } catch (...) {
    d.PorzucWydruk();
    throw;
  }
  d.ZakonczWydruk();
  return d.wydrukowano && !d.podglad;
}

}  // namespace drogowid
