/*
 * Shows a string grid through Qt's model/view. ModelSiatki keeps cells row-major in grid
 * numbering; when stale_ is 1, row 0 is the heading and reaches the view only through headerData,
 * so view row r is grid row r + stale_. With a ZrodloWierszy only the heading rows are stored, and
 * the other rows are formatted on demand into the bufor_ cache. DelegatSiatki draws the cells and
 * NaglowekZnacznikow the heading, both from RolaZnacznikow through RysujZnaczniki. TqpdHtmlGrid
 * connects these pieces and forwards to the model; DopasujKolumny measures widths with
 * SzerokoscTekstu. The PoczatekZmian and KoniecZmian calls nest: while the count is above zero no
 * change signal is sent, and the outermost KoniecZmian announces everything at once.
 */
#include "widgets/ui/TqpdHtmlGrid.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>
#include <optional>

#include "widgets/Znaczniki.h"
#include "widgets/ui/RendererZnacznikow.h"

namespace drogowid {
namespace {

// Komorka returns this by reference for cells out of range, so it must outlive every caller.
const QString kPusty;

class DelegatSiatki final : public QStyledItemDelegate {
 public:
  // The margin is held by reference to the grid's margines_, so a new margin from DopasujKolumny
  // reaches drawing without a new delegate.
  DelegatSiatki(const int& margines, QObject* rodzic)
      : QStyledItemDelegate(rodzic), margines_(margines) {}

  void paint(QPainter* p, const QStyleOptionViewItem& opcje, const QModelIndex& i) const override {
    p->save();
    QColor kolor = opcje.palette.color(QPalette::Text);
    if (opcje.state & QStyle::State_Selected) {
      // Light, with the ordinary text colour: red, purple and dark-blue cells stay legible.
      p->fillRect(opcje.rect, TloZaznaczeniaZnacznikow(opcje.palette));
    } else if (const QVariant tlo = i.data(Qt::BackgroundRole); tlo.isValid()) {
      p->fillRect(opcje.rect, tlo.value<QColor>());
    }
    // Keeps mark-up wider than the cell from spilling into its neighbours.
    p->setClipRect(opcje.rect);
    p->setFont(opcje.font);
    p->setPen(kolor);
    // The same margin that DopasujKolumny adds on each side of the widest text, plus 1 px at the
    // top and bottom.
    const QRectF pole = QRectF(opcje.rect).adjusted(margines_, 1, -margines_, -1);
    RysujZnaczniki(*p, i.data(ModelSiatki::RolaZnacznikow).toString(), pole, false,
                   static_cast<Qt::Alignment>(i.data(Qt::TextAlignmentRole).toInt()), false);
    p->restore();
  }

 private:
  const int& margines_;
};

// The fonts of one column: regular, bold, italic and both.
struct MiaryKolumny {
  QFont czcionka;
  // Indexed by bold + 2·italic, so bold italic is slot 3. Each metric is built on first use and
  // then kept.
  std::optional<QFontMetricsF> miary[4];

  const QFontMetricsF& Miary(bool pogrubienie, bool kursywa) {
    auto& m = miary[(pogrubienie ? 1 : 0) + (kursywa ? 2 : 0)];
    if (!m) {
      QFont f = czcionka;
      if (pogrubienie != czcionka.bold()) f.setBold(pogrubienie);
      if (kursywa != czcionka.italic()) f.setItalic(kursywa);
      m.emplace(f);
    }
    return *m;
  }
};

// Width of one cell's text, without wrapping. Plain texts, and texts whose tags only
// break lines, align them or switch bold, italic and underline, are measured a run at a
// time instead of through the whole layout: auto-sizing 32,767 rows stays quick.
double SzerokoscTekstu(const QString& t, MiaryKolumny& k) {
  if (t.isEmpty()) return 0;
  // A text without '<', '&' or a line break is plain and is measured in one call, in the column
  // font's own weight and slant.
  bool maZnaczniki = false;
  for (const QChar c : t)
    if (c == QLatin1Char('<') || c == QLatin1Char('&') || c == QLatin1Char('\n'))
      maZnaczniki = true;
  if (!maZnaczniki) return k.Miary(k.czcionka.bold(), k.czcionka.italic()).horizontalAdvance(t);

  using R = znaczniki::Token::Rodzaj;
  bool b = k.czcionka.bold(), i = k.czcionka.italic();
  double najszersza = 0, linia = 0;
  // Bold and italic switches change the metrics of the runs that follow. Each line break closes a
  // line and the widest line wins: "ab<br>abcd" gives the width of "abcd".
  for (const znaczniki::Token& tk : znaczniki::Tokenizuj(t.toStdString())) {
    switch (tk.rodzaj) {
      case R::Tekst: {
        QString run = QString::fromStdString(tk.tekst);
        linia += k.Miary(b, i).horizontalAdvance(run);
        break;
      }
      case R::NowaLinia:
        najszersza = std::max(najszersza, linia);
        linia = 0;
        break;
      case R::Pogrubienie:
        b = tk.wlacz;
        break;
      case R::Kursywa:
        i = tk.wlacz;
        break;
      // These tags leave the width unchanged in this measurement.
      case R::Podkreslenie:
      case R::Przekreslenie:
      case R::Akapit:
        break;
      default:
        // Any other token gets the full mark-up layout in the column font, for the whole text.
        return MierzZnaczniki(k.czcionka, t, 0).width();
    }
  }
  // The last line has no break after it, so it is compared here.
  return std::max(najszersza, linia);
}

}  // namespace

// ---- model ----

int ModelSiatki::rowCount(const QModelIndex& rodzic) const {
  // The view sees only the rows below the heading: 10 grid rows with a heading give 9 view rows.
  return rodzic.isValid() ? 0 : wiersze_ - stale_;
}

int ModelSiatki::columnCount(const QModelIndex& rodzic) const {
  return rodzic.isValid() ? 0 : kolumny_;
}

QVariant ModelSiatki::data(const QModelIndex& indeks, int rola) const {
  if (!indeks.isValid()) return {};
  // Turns the view row back into grid numbering before any lookup.
  const int wiersz = indeks.row() + stale_;
  if (rola == RolaZnacznikow) return Komorka(indeks.column(), wiersz);
  // DisplayRole gives the TekstZnacznikow form of the cell; RolaZnacznikow gives the raw mark-up
  // that the delegate draws.
  if (rola == Qt::DisplayRole) return TekstZnacznikow(Komorka(indeks.column(), wiersz));
  if (rola == Qt::TextAlignmentRole) return static_cast<int>(Wyrownanie(indeks.column()));
  if (rola == Qt::BackgroundRole) {
    // Colours are keyed by grid row. With no entry the QVariant is invalid, and the delegate
    // leaves the background as it is.
    const auto k = koloryWierszy_.find(wiersz);
    if (k != koloryWierszy_.end()) return k->second;
  }
  return {};
}

QVariant ModelSiatki::headerData(int sekcja, Qt::Orientation kierunek, int rola) const {
  // There are headings only across the top, and only when row 0 is a heading.
  if (kierunek != Qt::Horizontal || stale_ == 0) return {};
  if (rola == RolaZnacznikow) return Komorka(sekcja, 0);
  if (rola == Qt::DisplayRole) return TekstZnacznikow(Komorka(sekcja, 0));
  if (rola == Qt::TextAlignmentRole) return static_cast<int>(Wyrownanie(sekcja));
  return {};
}

void ModelSiatki::UstawRozmiar(int kolumny, int wiersze, int stale) {
  // Negative columns become 0, the fixed rows are clamped to 0..1, and there are at least as many
  // rows as fixed rows: UstawRozmiar(3, 0, 1) gives three columns and the heading row alone.
  kolumny = std::max(0, kolumny);
  stale = std::clamp(stale, 0, 1);
  wiersze = std::max(stale, wiersze);
  const bool zeZrodla = Zrodlo() != nullptr;
  // An unchanged size without a source skips the reset, so the view keeps its selection and
  // scroll. With a source the reset always runs, since the source is dropped.
  if (!zeZrodla && kolumny == kolumny_ && wiersze == wiersze_ && stale == stale_) return;
  beginResetModel();
  // Cells keep their place in grid numbering, as in a string grid.
  const int przechowane = Przechowane();
  std::vector<QString> komorki(static_cast<size_t>(kolumny) * static_cast<size_t>(wiersze));
  std::vector<TObject*> obiekty(komorki.size(), nullptr);
  // Copies by (column, row), not by flat index. When 3 columns grow to 4, cell (2,1) moves from
  // index 5 to index 6. Only the stored rows are copied; with a source, that is the heading alone.
  for (int w = 0; w < std::min(wiersze, przechowane); ++w)
    for (int k = 0; k < std::min(kolumny, kolumny_); ++k) {
      const size_t nowe =
          static_cast<size_t>(w) * static_cast<size_t>(kolumny) + static_cast<size_t>(k);
      komorki[nowe] = std::move(komorki_[Pole(k, w)]);
      obiekty[nowe] = obiekty_[Pole(k, w)];
    }
  // The rows that came from a source become empty stored cells. Row colours are kept.
  zrodlo_ = {};
  bufor_.clear();
  komorki_ = std::move(komorki);
  obiekty_ = std::move(obiekty);
  kolumny_ = kolumny;
  wiersze_ = wiersze;
  stale_ = stale;
  // Existing alignments stay, and new columns start left-aligned.
  wyrownania_.resize(static_cast<size_t>(kolumny), Qt::AlignLeft);
  endResetModel();
}

void ModelSiatki::UstawZrodlo(int kolumny, ZrodloWierszy zrodlo) {
  kolumny = std::max(0, kolumny);
  // The heading rows plus the source's rows; a negative count counts as 0.
  const int wiersze = stale_ + std::max(0, zrodlo.wiersze);
  bufor_.clear();
  // bufor_ was cleared above, so rows cached from the old source are not shown under the new one.
  if (Zrodlo() && kolumny == kolumny_ && wiersze == wiersze_) {
    // Same shape: the view keeps its current row and scroll position.
    zrodlo_ = std::move(zrodlo);
    OglosZmiane();
    return;
  }
  beginResetModel();
  // Only the heading rows are kept. All objects are forgotten, the heading's too.
  std::vector<QString> komorki(static_cast<size_t>(kolumny) * static_cast<size_t>(stale_));
  for (int w = 0; w < std::min(stale_, Przechowane()); ++w)
    for (int k = 0; k < std::min(kolumny, kolumny_); ++k)
      komorki[static_cast<size_t>(w * kolumny + k)] = std::move(komorki_[Pole(k, w)]);
  komorki_ = std::move(komorki);
  obiekty_.assign(komorki_.size(), nullptr);
  zrodlo_ = std::move(zrodlo);
  kolumny_ = kolumny;
  wiersze_ = wiersze;
  wyrownania_.resize(static_cast<size_t>(kolumny), Qt::AlignLeft);
  endResetModel();
}

const std::vector<QString>& ModelSiatki::WierszZrodla(int wiersz) const {
  auto it = bufor_.find(wiersz);
  if (it != bufor_.end()) return it->second;
  // A screenful or a few: dropped all at once when it grows past them.
  if (bufor_.size() >= 512) bufor_.clear();
  std::vector<QString>& w = bufor_[wiersz];
  zrodlo_.komorki(wiersz, w);
  // A source that fills fewer or more cells still yields exactly one per column.
  w.resize(static_cast<size_t>(kolumny_));
  return w;
}

bool ModelSiatki::Jest(int kolumna, int wiersz) const {
  return kolumna >= 0 && kolumna < kolumny_ && wiersz >= 0 && wiersz < wiersze_;
}

size_t ModelSiatki::Pole(int kolumna, int wiersz) const {
  return static_cast<size_t>(wiersz) * static_cast<size_t>(kolumny_) + static_cast<size_t>(kolumna);
}

const QString& ModelSiatki::Komorka(int kolumna, int wiersz) const {
  if (!Jest(kolumna, wiersz)) return kPusty;
  // Rows past the stored ones come from the source, through the cache.
  if (wiersz >= Przechowane()) return WierszZrodla(wiersz)[static_cast<size_t>(kolumna)];
  return komorki_[Pole(kolumna, wiersz)];
}

void ModelSiatki::UstawKomorke(int kolumna, int wiersz, const QString& tekst) {
  // Rows that come from a source cannot be set; the call does nothing.
  if (!Jest(kolumna, wiersz) || wiersz >= Przechowane()) return;
  komorki_[Pole(kolumna, wiersz)] = tekst;
  // While batching, the change is announced later by KoniecZmian. A heading cell is reported as a
  // header change.
  if (zmiany_ > 0) return;
  if (wiersz < stale_) {
    emit headerDataChanged(Qt::Horizontal, kolumna, kolumna);
  } else {
    const QModelIndex i = index(wiersz - stale_, kolumna);
    emit dataChanged(i, i);
  }
}

TObject* ModelSiatki::Obiekt(int kolumna, int wiersz) const {
  if (!Jest(kolumna, wiersz)) return nullptr;
  if (wiersz >= Przechowane())
    return kolumna == 0 && zrodlo_.obiekt ? zrodlo_.obiekt(wiersz) : nullptr;
  return obiekty_[Pole(kolumna, wiersz)];
}

void ModelSiatki::UstawObiekt(int kolumna, int wiersz, TObject* obiekt) {
  if (Jest(kolumna, wiersz) && wiersz < Przechowane()) obiekty_[Pole(kolumna, wiersz)] = obiekt;
}

void ModelSiatki::UstawKolorWiersza(int wiersz, const QColor& kolor) {
  // An invalid colour removes the entry. Any row number is kept, even one past the current size.
  if (kolor.isValid())
    koloryWierszy_[wiersz] = kolor;
  else
    koloryWierszy_.erase(wiersz);
  // Heading rows, rows out of range and a grid with no columns send no signal.
  if (zmiany_ > 0 || wiersz < stale_ || wiersz >= wiersze_ || kolumny_ == 0) return;
  emit dataChanged(index(wiersz - stale_, 0), index(wiersz - stale_, kolumny_ - 1));
}

void ModelSiatki::Wyczysc() {
  koloryWierszy_.clear();
  // The size and any source stay. The cache is dropped, so source rows are formatted again.
  for (auto& k : komorki_) k.clear();
  std::fill(obiekty_.begin(), obiekty_.end(), nullptr);
  bufor_.clear();
  OglosZmiane();
}

void ModelSiatki::OglosZmiane() {
  if (zmiany_ > 0) return;
  if (kolumny_ > 0) emit headerDataChanged(Qt::Horizontal, 0, kolumny_ - 1);
  // One dataChanged covers the whole table instead of a signal per cell.
  if (rowCount() > 0 && kolumny_ > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, kolumny_ - 1));
}

void ModelSiatki::UstawWyrownanie(int kolumna, Qt::Alignment wyrownanie) {
  if (kolumna < 0 || kolumna >= kolumny_) return;
  wyrownania_[static_cast<size_t>(kolumna)] = wyrownanie;
}

Qt::Alignment ModelSiatki::Wyrownanie(int kolumna) const {
  if (kolumna < 0 || kolumna >= kolumny_) return Qt::AlignLeft;
  return wyrownania_[static_cast<size_t>(kolumna)];
}

void ModelSiatki::KoniecZmian() {
  // A KoniecZmian with no matching PoczatekZmian is ignored. With two PoczatekZmian calls, only
  // the second KoniecZmian announces.
  if (zmiany_ == 0 || --zmiany_ > 0) return;
  OglosZmiane();
}

// ---- heading ----

NaglowekZnacznikow::NaglowekZnacznikow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setSectionsClickable(false);
  setHighlightSections(false);
}

void NaglowekZnacznikow::paintSection(QPainter* p, const QRect& prostokat, int sekcja) const {
  if (!prostokat.isValid()) return;
  p->save();
  QStyleOptionHeader opcje;
  initStyleOption(&opcje);
  opcje.rect = prostokat;
  opcje.section = sekcja;
  // Draws the style's section background first, then the mark-up over it, inset by 2 px.
  style()->drawControl(QStyle::CE_HeaderSection, &opcje, p, this);
  p->setClipRect(prostokat);
  p->setPen(palette().color(QPalette::ButtonText));
  p->setFont(font());
  const auto* m = model();
  const QString tekst =
      m ? m->headerData(sekcja, Qt::Horizontal, ModelSiatki::RolaZnacznikow).toString() : QString();
  const auto wyr = m ? m->headerData(sekcja, Qt::Horizontal, Qt::TextAlignmentRole).toInt() : 0;
  RysujZnaczniki(*p, tekst, QRectF(prostokat).adjusted(2, 1, -2, -1), false,
                 static_cast<Qt::Alignment>(wyr), false);
  p->restore();
}

// ---- grid ----

TqpdHtmlGrid::TqpdHtmlGrid(QWidget* parent) : QTableView(parent), model_(new ModelSiatki(this)) {
  setHorizontalHeader(new NaglowekZnacznikow(this));
  setModel(model_);
  // The delegate holds a reference to margines_ (see DelegatSiatki).
  setItemDelegate(new DelegatSiatki(margines_, this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  verticalHeader()->hide();
  // One height for every row: the view then never measures rows to scroll.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setStretchLastSection(false);
  // Also gives the heading the row height, through UstawWysokoscWiersza.
  UstawWysokoscWiersza(verticalHeader()->defaultSectionSize());
  connect(this, &QTableView::clicked, this, [this] { emit Click(); });
  connect(this, &QTableView::doubleClicked, this, [this] { emit DblClick(); });
}

int TqpdHtmlGrid::Kolumny() const {
  return model_->Kolumny();
}
void TqpdHtmlGrid::UstawKolumny(int kolumny) {
  model_->UstawRozmiar(kolumny, model_->Wiersze(), model_->Stale());
}
int TqpdHtmlGrid::Wiersze() const {
  return model_->Wiersze();
}
void TqpdHtmlGrid::UstawWiersze(int wiersze) {
  model_->UstawRozmiar(model_->Kolumny(), wiersze, model_->Stale());
}
int TqpdHtmlGrid::StaleWiersze() const {
  return model_->Stale();
}
void TqpdHtmlGrid::UstawStaleWiersze(int stale) {
  model_->UstawRozmiar(model_->Kolumny(), model_->Wiersze(), stale);
  horizontalHeader()->setVisible(model_->Stale() > 0);
}

QString TqpdHtmlGrid::Komorka(int kolumna, int wiersz) const {
  return model_->Komorka(kolumna, wiersz);
}
void TqpdHtmlGrid::UstawKomorke(int kolumna, int wiersz, const QString& tekst) {
  model_->UstawKomorke(kolumna, wiersz, tekst);
}
TObject* TqpdHtmlGrid::Obiekt(int kolumna, int wiersz) const {
  return model_->Obiekt(kolumna, wiersz);
}
void TqpdHtmlGrid::UstawObiekt(int kolumna, int wiersz, TObject* obiekt) {
  model_->UstawObiekt(kolumna, wiersz, obiekt);
}
void TqpdHtmlGrid::WyczyscKomorki() {
  model_->Wyczysc();
}
void TqpdHtmlGrid::UstawZrodlo(int kolumny, ZrodloWierszy zrodlo) {
  model_->UstawZrodlo(kolumny, std::move(zrodlo));
}

void TqpdHtmlGrid::UstawKolorWiersza(int wiersz, const QColor& kolor) {
  model_->UstawKolorWiersza(wiersz, kolor);
}
void TqpdHtmlGrid::PoczatekZmian() {
  model_->PoczatekZmian();
}
void TqpdHtmlGrid::KoniecZmian() {
  model_->KoniecZmian();
}

int TqpdHtmlGrid::WysokoscWiersza() const {
  return verticalHeader()->defaultSectionSize();
}
void TqpdHtmlGrid::UstawWysokoscWiersza(int wysokosc) {
  // Lowered first so a small row height is not held up by the header's minimum section size.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(wysokosc);
  horizontalHeader()->setFixedHeight(wysokosc);
}

int TqpdHtmlGrid::SzerokoscKolumny(int kolumna) const {
  return columnWidth(kolumna);
}
void TqpdHtmlGrid::UstawSzerokoscKolumny(int kolumna, int szerokosc) {
  setColumnWidth(kolumna, szerokosc);
}
void TqpdHtmlGrid::UstawWyrownanieKolumny(int kolumna, Qt::Alignment wyrownanie) {
  model_->UstawWyrownanie(kolumna, wyrownanie);
  viewport()->update();
}

void TqpdHtmlGrid::DopasujKolumny(int margines, int najdluzszych) {
  // Stored for the delegate too, so cells are drawn with the inset that was measured here.
  margines_ = std::max(0, margines);
  MiaryKolumny miary{font(), {}};
  const QFont czcionkaNaglowka = horizontalHeader()->font();
  std::vector<std::vector<int>> najdluzszeZeZrodla;
  for (int k = 0; k < Kolumny(); ++k) {
    // The heading is measured with the full mark-up layout, in the heading's font.
    double najwieksza = Wiersze() > 0 && StaleWiersze() > 0
                            ? MierzZnaczniki(czcionkaNaglowka, model_->Komorka(k, 0), 0).width()
                            : 0;
    // Many cells of a column repeat ("-", dates): each text is measured once.
    QHash<QString, double> zmierzone;
    // The cache is per column: it is declared inside the loop.
    auto zmierz = [&](const QString& t) {
      auto it = zmierzone.constFind(t);
      if (it == zmierzone.constEnd()) it = zmierzone.insert(t, SzerokoscTekstu(t, miary));
      najwieksza = std::max(najwieksza, *it);
    };
    const ZrodloWierszy* zrodlo = model_->Zrodlo();
    if (zrodlo && najdluzszych > 0 && zrodlo->najdluzsze) {
      // Asked once, at the first column, and reused for the others. komorka, when given, formats
      // one cell instead of the whole row.
      if (k == 0) najdluzszeZeZrodla = zrodlo->najdluzsze(najdluzszych);
      if (static_cast<size_t>(k) < najdluzszeZeZrodla.size())
        for (int w : najdluzszeZeZrodla[static_cast<size_t>(k)])
          zmierz(zrodlo->komorka ? zrodlo->komorka(w, k) : QString(model_->Komorka(k, w)));
    } else if (najdluzszych <= 0 || zrodlo) {
      for (int w = StaleWiersze(); w < Wiersze(); ++w) {
        const QString t = model_->Komorka(k, w);
        if (!t.isEmpty()) zmierz(t);
      }
    } else {
      // Only the longest texts of the column (a shorter one is not wider by more than a
      // few narrow letters): a long list is fitted without measuring every cell.
      std::vector<const QString*> dlugie;
      for (int w = StaleWiersze(); w < Wiersze(); ++w) {
        const QString& t = model_->Komorka(k, w);
        if (!t.isEmpty()) dlugie.push_back(&t);
      }
      const size_t ile = std::min(dlugie.size(), static_cast<size_t>(najdluzszych));
      // Ordered by character count, mark-up tags included. Pointers into komorki_ stay valid
      // because nothing is stored during the loop. A limit of 20 on 32,767 rows measures 20 texts
      // per column.
      std::partial_sort(dlugie.begin(), dlugie.begin() + static_cast<std::ptrdiff_t>(ile),
                        dlugie.end(),
                        [](const QString* a, const QString* b) { return a->size() > b->size(); });
      for (size_t i = 0; i < ile; ++i) zmierz(*dlugie[i]);
    }
    // The grid line takes the cell's last pixel.
    setColumnWidth(
        k, static_cast<int>(std::ceil(najwieksza - 0.001)) + 2 * margines_ + (showGrid() ? 1 : 0));
  }
  viewport()->update();
}

int TqpdHtmlGrid::Wiersz() const {
  const QModelIndex i = currentIndex();
  // With a heading, the first scrolling row is reported as 1.
  return i.isValid() ? i.row() + StaleWiersze() : -1;
}

void TqpdHtmlGrid::UstawWiersz(int wiersz) {
  const int r = wiersz - StaleWiersze();
  // The heading row and rows out of range clear the selection instead.
  if (r < 0 || r >= model_->rowCount()) {
    selectionModel()->clearSelection();
    return;
  }
  // Keeps the current column, or column 0 when there is none, so the view does not scroll
  // sideways.
  const QModelIndex i = model_->index(r, std::max(0, currentIndex().column()));
  selectionModel()->setCurrentIndex(
      i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(i);
}

}  // namespace drogowid
