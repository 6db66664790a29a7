#include "app/ui/TqpdSelectForm.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/Dialogi.h"
#include "app/ui/TekstQt.h"

namespace drogowid {
namespace {

// Draws each item as mark-up over several lines.
class DelegatHtml : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* p, const QStyleOptionViewItem& opcje,
             const QModelIndex& indeks) const override {
    QStyleOptionViewItem o = opcje;
    initStyleOption(&o, indeks);
    const bool zaznaczony = o.state & QStyle::State_Selected;
    p->save();
    p->fillRect(o.rect, zaznaczony ? o.palette.highlight() : o.palette.base());
    QTextDocument doc;
    Przygotuj(doc, o.text, o.rect.width(),
              zaznaczony ? o.palette.highlightedText().color() : o.palette.text().color());
    p->translate(o.rect.topLeft());
    doc.drawContents(p, QRectF(0, 0, o.rect.width(), o.rect.height()));
    p->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& opcje, const QModelIndex& indeks) const override {
    QStyleOptionViewItem o = opcje;
    initStyleOption(&o, indeks);
    QTextDocument doc;
    const int szerokosc = o.widget ? o.widget->width() - 24 : 400;
    Przygotuj(doc, o.text, szerokosc, Qt::black);
    return {szerokosc, static_cast<int>(doc.size().height())};
  }

 private:
  static void Przygotuj(QTextDocument& doc, const QString& html, int szerokosc, QColor kolor) {
    doc.setDocumentMargin(2);
    doc.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(kolor.name()));
    doc.setHtml(QStringLiteral("<body>%1</body>").arg(html));
    doc.setTextWidth(szerokosc);
  }
};

}  // namespace

TqpdSelectForm::TqpdSelectForm(const ZadanieWyboru& zadanie, QWidget* rodzic)
    : QDialog(rodzic), zadanie_(zadanie) {
  setObjectName(QStringLiteral("TqpdSelectForm"));
  setWindowTitle(DoQt(zadanie.podpis));
  resize(460, 420);

  title_ = new QLabel(DoQt(zadanie.tytul), this);
  title_->setObjectName(QStringLiteral("title"));
  title_->setTextFormat(Qt::RichText);
  title_->setWordWrap(true);
  title_->setVisible(!zadanie.tytul.empty());

  auto* bWyszukaj = new QPushButton(QStringLiteral("wyszukaj..."), this);
  bWyszukaj->setObjectName(QStringLiteral("bWyszukaj"));
  bWyszukaj->setFlat(true);
  connect(bWyszukaj, &QPushButton::clicked, this, &TqpdSelectForm::Wyszukaj);

  xSelectList_ = new QListWidget(this);
  xSelectList_->setObjectName(QStringLiteral("xSelectList"));
  xSelectList_->setItemDelegate(new DelegatHtml(xSelectList_));
  xSelectList_->setSelectionMode(zadanie.wielokrotny ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
  xSelectList_->setStyleSheet(
      QStringLiteral("QListWidget { selection-background-color: black; "
                     "selection-color: white; }"));
  for (const auto& p : zadanie.pozycje) xSelectList_->addItem(DoQt(p));
  if (zadanie.indeks >= 0 && zadanie.indeks < xSelectList_->count())
    xSelectList_->setCurrentRow(zadanie.indeks);
  connect(xSelectList_, &QListWidget::itemSelectionChanged, this, &TqpdSelectForm::OdswiezOK);
  connect(xSelectList_, &QListWidget::itemDoubleClicked, this, &TqpdSelectForm::Akceptuj);

  okbtn_ = new QPushButton(DoQt(zadanie.przyciskOK), this);
  okbtn_->setObjectName(QStringLiteral("okbtn"));
  okbtn_->setDefault(true);
  connect(okbtn_, &QPushButton::clicked, this, &TqpdSelectForm::Akceptuj);
  cancelbtn_ = new QPushButton(DoQt(zadanie.przyciskAnuluj), this);
  cancelbtn_->setObjectName(QStringLiteral("cancelbtn"));
  cancelbtn_->setVisible(!zadanie.przyciskAnuluj.empty());
  connect(cancelbtn_, &QPushButton::clicked, this, &QDialog::reject);

  auto* przyciski = new QHBoxLayout;
  przyciski->addWidget(bWyszukaj);
  przyciski->addStretch();
  przyciski->addWidget(okbtn_);
  przyciski->addWidget(cancelbtn_);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(title_);
  uklad->addWidget(xSelectList_, 1);
  uklad->addLayout(przyciski);
}

void TqpdSelectForm::OdswiezOK() {
  // A list to look at only (no cancel) can always be closed with OK.
  okbtn_->setEnabled(zadanie_.przyciskAnuluj.empty() || !xSelectList_->selectedItems().isEmpty());
}

void TqpdSelectForm::Akceptuj() {
  odpowiedz_.ok = true;
  odpowiedz_.indeks = xSelectList_->selectedItems().isEmpty() ? -1 : xSelectList_->currentRow();
  odpowiedz_.zaznaczone.clear();
  for (int i = 0; i < xSelectList_->count(); ++i)
    if (xSelectList_->item(i)->isSelected()) odpowiedz_.zaznaczone.push_back(i);
  accept();
}

void TqpdSelectForm::Wyszukaj() {
  const int i = WyszukajWLiscie(zadanie_.pozycje, zadanie_.podpis);
  if (i >= 0) xSelectList_->setCurrentRow(i);
}

OdpowiedzWyboru TqpdSelectForm::Pokaz() {
  exec();
  return odpowiedz_;
}

}  // namespace drogowid
