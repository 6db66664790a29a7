#pragma once
// The automatic update wizard: the update list from the update server, the offered
// files, the mirror and the mode, and the downloads (Qt Network, asynchronous on the
// window's thread: the window keeps processing events while it waits).

#include <QByteArray>
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "maintenance/Aktualizacja.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QNetworkReply;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace drogowid {

class TqpdHTMListbox;
class TqpdHtmlLabel;
class TqpdTabSetFlat;

class TeAutoAktualizacja : public QDialog {
  Q_OBJECT

 public:
  explicit TeAutoAktualizacja(const std::string& produkt, QWidget* rodzic = nullptr);
  ~TeAutoAktualizacja() override;

  TqpdTabSetFlat* tsKroki;
  QStackedWidget* nbKroki;
  TqpdHtmlLabel* lbOstatnia;
  QPushButton* bNowosci;
  TqpdHtmlLabel* lbInformacja;
  TqpdHTMListbox* clbPliki;
  QLabel* lbDataListy;
  QComboBox* cbSerwer;
  QCheckBox* cbKopia;
  QCheckBox* cbZostawExe;
  QRadioButton* rbSzybka;
  QRadioButton* rbTradycyjna;
  QLabel* lbPlik;
  QLabel* lbAdres;
  QLabel* lbPobrano;
  QProgressBar* pbPostep;
  QPlainTextEdit* mLog;
  QPushButton* bStart;
  QPushButton* bZamknij;
  QPushButton* bSzczegoly;

  // The steps, as "&Start >" runs them; each failure returns to the first step.
  void bStartClick();
  // The connection step; true when the file step was reached.
  bool Polacz();
  // The download step over the checked files; the number of files installed.
  int Aktualizuj();
  const ListaAktualizacji& Lista() const { return lista_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  struct Odpowiedz {
    QByteArray dane;
    int kodHttp = 0;
    QString blad;             // empty when the request succeeded
    std::string bladOdbioru;  // why the receiver stopped the request; empty when it did not
    qint64 oczekiwano = -1;
    QDateTime ostatniaZmiana;
    QList<QPair<QByteArray, QByteArray>> naglowki;
  };
  // The answer's bytes go to `odbiorca` as they arrive when it is given (it throws to stop
  // the request), else into `dane`, at most `limit` bytes (more ends the request with
  // an error).
  Odpowiedz Zadanie(const QString& adres, const QByteArray& metoda, bool lista,
                    const std::function<void(const QByteArray&)>& odbiorca = {},
                    int64_t limit = kLimitListy);
  void KrokNaprzod();
  void Krok(int krok);
  void Log(const std::string& linia);
  void ZachowajBiezacaWersje();
  void PobierzPlik(const PlikAktualizacji& plik, const std::string& host);
  void Zamknij();

  std::string produkt_;
  QNetworkAccessManager siec_;
  QNetworkReply* biezace_ = nullptr;
  bool przerwano_ = false;
  ListaAktualizacji lista_;
  int zainstalowane_ = 0;
};

// The loan calculator's own product code (its update section and settings).
inline constexpr char KodProduktuKalkulatora[] = "KalkulatorRRSO";

// Shows the wizard for the product; true when at least one file was installed (the date
// of the last update then becomes today).
bool AktualizujProgram(const std::string& produkt);

}  // namespace drogowid
