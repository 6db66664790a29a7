#include "app/ui/InterakcjaQt.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStringList>

#include <map>

#include "app/ui/TeDm_Splash.h"
#include "app/ui/TeQpdInputBox.h"
#include "app/ui/TeQpdMessageListBox.h"
#include "app/ui/TeQpdWarningDialog.h"
#include "app/ui/TqpdSelectForm.h"
#include "base/Dialogi.h"
#include "startup/StartAplikacji.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {
namespace {

std::map<int, QCursor>& Kursory() {
  static std::map<int, QCursor> kursory;
  return kursory;
}

// The pictures of the animated series are ours to choose: the system's busy shapes.
Qt::CursorShape KsztaltKursora(int numer) {
  if (numer == kursor::Klepsydra || numer == kursor::Save || numer == kursor::Read)
    return Qt::WaitCursor;
  if (numer == kursor::Dlon) return Qt::PointingHandCursor;
  if (numer == kursor::Pozycja) return Qt::ArrowCursor;
  if (numer == 150 || numer == 151) return Qt::DragMoveCursor;
  if (numer == 159 || numer == 161) return Qt::WhatsThisCursor;
  if ((numer >= 111 && numer <= 149) || numer == 171 || (numer >= 211 && numer <= 230))
    return Qt::BusyCursor;
  return Qt::ArrowCursor;
}

QWidget* Rodzic() {
  return QApplication::activeWindow();
}

}  // namespace

void RejestrujKursory() {
  const int numery[] = {
      kursor::Klepsydra, kursor::Dlon, kursor::Pozycja, 150, 151, 159, 161, 171, 181, 191};
  for (const int n : numery) Kursory().emplace(n, QCursor(KsztaltKursora(n)));
  for (int n = 1; n <= 10; ++n)
    for (const int baza : {110, 120, 130, 140, 210, 220})
      if (baza + n != 150) Kursory().emplace(baza + n, QCursor(KsztaltKursora(baza + n)));
}

OdpowiedzKomunikatu InterakcjaQt::Komunikat(const ZadanieKomunikatu& zadanie) {
  TeQpdWarningDialog okno(zadanie, Rodzic());
  return okno.Pokaz();
}

OdpowiedzWyboru InterakcjaQt::Wybor(const ZadanieWyboru& zadanie) {
  TqpdSelectForm okno(zadanie, Rodzic());
  return okno.Pokaz();
}

std::optional<std::string> InterakcjaQt::Tekst(const std::string& podpis,
                                               const std::string& zacheta,
                                               const std::string& domyslny, bool maskowany) {
  TeQpdInputBox okno(podpis, zacheta, domyslny, maskowany, Rodzic());
  return okno.Pokaz();
}

bool InterakcjaQt::ListaKomunikatow(const std::string& podpis, const std::string& tytul,
                                    const std::vector<std::string>& linie) {
  TeQpdMessageListBox okno(podpis, tytul, linie, Rodzic());
  return okno.Pokaz();
}

QString FiltrPlikow(const std::string& filtr) {
  const QStringList czesci = DoQt(filtr).split(QLatin1Char('|'));
  QStringList filtry;
  for (qsizetype i = 0; i + 1 < czesci.size(); i += 2) {
    QString wzory = czesci[i + 1];
    wzory.replace(QLatin1Char(';'), QLatin1Char(' '));
    filtry << QStringLiteral("%1 (%2)").arg(czesci[i], wzory);
  }
  return filtry.join(QStringLiteral(";;"));
}

QString PoczatekWyboruPliku(const std::string& folder, const std::string& nazwa) {
  if (folder.empty()) return QString::fromStdString(nazwa);
  QString start = QDir::cleanPath(QString::fromStdString(folder));
  while (!QDir(start).exists()) {
    const QString wyzej = QFileInfo(start).path();
    if (wyzej == start) break;
    start = wyzej;
  }
  return nazwa.empty() ? start : start + QLatin1Char('/') + QString::fromStdString(nazwa);
}

std::optional<std::string> InterakcjaQt::Plik(const ZadaniePliku& zadanie) {
  auto p = PlikZFiltrem(zadanie);
  if (!p) return std::nullopt;
  return std::move(p->sciezka);
}

std::optional<WybranyPlik> InterakcjaQt::PlikZFiltrem(const ZadaniePliku& zadanie) {
  const QString poczatek = PoczatekWyboruPliku(zadanie.folder, zadanie.nazwa);
  const QString tytul = DoQt(zadanie.podpis);
  const QString filtry = FiltrPlikow(zadanie.filtr);
  const QStringList lista = filtry.split(QStringLiteral(";;"));
  QString wybranyFiltr = lista.value(zadanie.numerFiltra);
  QFileDialog::Options opcje;
  if (zadanie.bezPytaniaONadpisanie) opcje |= QFileDialog::DontConfirmOverwrite;
  const QString wybrany =
      zadanie.katalog ? QFileDialog::getExistingDirectory(Rodzic(), tytul, poczatek)
      : zadanie.doZapisu
          ? QFileDialog::getSaveFileName(Rodzic(), tytul, poczatek, filtry, &wybranyFiltr, opcje)
          : QFileDialog::getOpenFileName(Rodzic(), tytul, poczatek, filtry, &wybranyFiltr, opcje);
  if (wybrany.isEmpty()) return std::nullopt;
  return WybranyPlik{wybrany.toStdString(),
                     static_cast<int>(std::max<qsizetype>(0, lista.indexOf(wybranyFiltr)))};
}

void InterakcjaQt::Status(const std::string& tekst) {
  TeDm_Splash::Okno().Status(tekst);
}
void InterakcjaQt::StatusPusty() {
  TeDm_Splash::Okno().StatusPusty();
}
void InterakcjaQt::Postep(double pozycja, double maksimum) {
  TeDm_Splash::Okno().Postep(pozycja, maksimum);
}

void InterakcjaQt::KoniecStatusu() {
  TeDm_Splash::Okno().Koniec();
  // The caption carries the active data set's name.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("TeMain")) w->setWindowTitle(DoQt(TytulOknaGlownego()));
}

void InterakcjaQt::Kursor(int numer) {
  if (numer == kursor::Domyslny) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    return;
  }
  const auto it = Kursory().find(numer);
  const QCursor c = it != Kursory().end() ? it->second : QCursor(KsztaltKursora(numer));
  if (QApplication::overrideCursor())
    QApplication::changeOverrideCursor(c);
  else
    QApplication::setOverrideCursor(c);
}

bool InterakcjaQt::Czekanie(const std::string& tekst, double sekundy) {
  if (!czekanie_) {
    czekanie_ = new QProgressDialog(Rodzic());
    czekanie_->setWindowTitle(DoQt(TytulAplikacji()));
    czekanie_->setCancelButtonText(QStringLiteral("Anuluj"));
    // The time the wait lasts so far, as an endless bar.
    czekanie_->setRange(0, 0);
    czekanie_->setMinimumDuration(0);
    czekanie_->setWindowModality(Qt::ApplicationModal);
    czekanie_->show();
  }
  czekanie_->setLabelText(DoQt(tekst) + QStringLiteral("\n") +
                          QString::number(static_cast<int>(sekundy)) + QStringLiteral(" s"));
  QApplication::processEvents();
  return !czekanie_->wasCanceled();
}

void InterakcjaQt::KoniecCzekania() {
  delete czekanie_;
}

}  // namespace drogowid
