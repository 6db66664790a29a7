#include "maintenance/ui/TeAutoAktualizacja.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "store/Ustawienia.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "widgets/ui/TqpdHTMListbox.h"

namespace drogowid {
namespace {

using test::CzytajPlik;
using test::ZapiszPlik;

// A tiny HTTP server on 127.0.0.1 only, answering from a table of paths.
class SerwerTestowy {
 public:
  struct Plik {
    std::string tresc;
    long dlugosc = -1;  // announced Content-Length; -1: the real one; -2: none (until close)
    std::string ostatniaZmiana;
  };
  std::map<std::string, Plik> pliki;
  std::vector<std::string> zadania;  // "GET /a.qpd"

  SerwerTestowy() {
    EXPECT_TRUE(serwer_.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&serwer_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = serwer_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Odpowiedz(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  std::string Adres() const { return "http://127.0.0.1:" + std::to_string(serwer_.serverPort()); }

 private:
  void Odpowiedz(QTcpSocket* s) {
    bufory_[s] += s->readAll().toStdString();
    std::string& b = bufory_[s];
    const auto koniec = b.find("\r\n\r\n");
    if (koniec == std::string::npos) return;
    const std::string linia = b.substr(0, b.find("\r\n"));
    b.erase(0, koniec + 4);
    const auto sp1 = linia.find(' '), sp2 = linia.find(' ', sp1 + 1);
    const std::string metoda = linia.substr(0, sp1), sciezka = linia.substr(sp1 + 1, sp2 - sp1 - 1);
    zadania.push_back(metoda + " " + sciezka);
    const auto it = pliki.find(sciezka);
    std::string odp;
    if (it == pliki.end()) {
      odp = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    } else {
      const Plik& p = it->second;
      odp = "HTTP/1.1 200 OK\r\n";
      if (p.dlugosc != -2)
        odp += "Content-Length: " +
               std::to_string(p.dlugosc >= 0 ? p.dlugosc : static_cast<long>(p.tresc.size())) +
               "\r\n";
      odp += "Connection: close\r\n";
      if (!p.ostatniaZmiana.empty()) odp += "Last-Modified: " + p.ostatniaZmiana + "\r\n";
      odp += "\r\n";
      if (metoda != "HEAD") odp += p.tresc;
    }
    s->write(odp.data(), static_cast<qint64>(odp.size()));
    s->disconnectFromHost();
  }

  QTcpServer serwer_;
  std::map<QTcpSocket*, std::string> bufory_;
};

class AutoAktualizacja : public ::testing::Test {
 protected:
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja u;
  SerwerTestowy serwer;
  const std::string sha = Sha256("nowy program");

  void SetUp() override {
    WriteSetting("Automatyczna aktualizacja", "Serwer", serwer.Adres());
    ZapiszOstatniaAktualizacje("Drogowid", KodujDate(2024, 5, 1));
  }
  void Lista(const std::string& produktUtf8) {
    serwer.pliki["/a.qpd"] = {cp("[Informacja]\r\nInformacja=Nowa  wersja\r\n"
                                 "[-serwery]\r\nBerlin=mirror.example.de\r\n[" +
                                 produktUtf8 +
                                 "]\r\n<info>=12 maja 2024\r\n"
                                 "drogowid.exe=1 MB;Program;pliki/drogowid.exe;" +
                                 sha +
                                 "\r\n"
                                 "pomoc.hlp=10 kB;Pomoc;pliki/pomoc.hlp\r\n"
                                 "../zly.exe=1 kB;Zly;pliki/zly.exe\r\n"),
                              -1, ""};
    serwer.pliki["/pliki/drogowid.exe"] = {"nowy program", -1, "Wed, 01 May 2024 10:00:00 GMT"};
    serwer.pliki["/pliki/pomoc.hlp"] = {"nowa pomoc", -1, "Fri, 10 May 2024 10:00:00 GMT"};
  }
  bool Pokazano(const std::string& utf8) {
    const std::string f = cp(utf8);
    for (const auto& k : u.pokazaneKomunikaty)
      if (k.tresc.find(f) != std::string::npos) return true;
    return false;
  }
};

TEST_F(AutoAktualizacja, DownloadsTheOfferedFilesAndLeavesTheExecutablePending) {
  Lista("Drogowid");
  ZapiszPlik(DoSystemuPlikow(ProgramFolder() + "pomoc.hlp"), "stara pomoc");
  TeAutoAktualizacja okno("Drogowid");
  u.OdpowiedzOK();  // the information text
  ASSERT_TRUE(okno.Polacz());
  ASSERT_EQ(okno.clbPliki->Ilosc(), 2);  // the line with a folder part is not offered
  EXPECT_TRUE(okno.clbPliki->Tekst(0).startsWith(QString::fromUtf8("(już było ściągnięte)")));
  EXPECT_TRUE(okno.clbPliki->Tekst(1).startsWith("<b><u>NOWE!</u></b>"));
  EXPECT_TRUE(okno.clbPliki->Zaznaczona(0) && okno.clbPliki->Zaznaczona(1));
  EXPECT_EQ(CzytajPlik(DoSystemuPlikow(PlikLoguAktualizacji())).find("HEAD: Last-Modified: "), 0u);

  okno.cbZostawExe->setChecked(false);
  okno.cbKopia->setChecked(false);
  okno.cbSerwer->setCurrentIndex(1);  // a mirror without ".pl": the default server instead
  EXPECT_EQ(okno.cbSerwer->count(), 1);
  EXPECT_EQ(okno.Aktualizuj(), 2);
  EXPECT_EQ(CzytajPlik(DoSystemuPlikow(ProgramFolder() + "drogowid.exe")), "nowy program");
  EXPECT_EQ(CzytajPlik(DoSystemuPlikow(ProgramFolder() + "pomoc.hlp")), "nowa pomoc");
  EXPECT_EQ(CzytajPlik(DoSystemuPlikow(ProgramFolder() + "Kopia pomoc.hlp")), "stara pomoc");
  const auto oczekujace = OczekujacePliki();
  ASSERT_EQ(oczekujace.size(), 1u);
  EXPECT_EQ(oczekujace[0].polecenie, ProgramFolder() + "drogowid.exe -o " + ProgramFolder());
  for (const auto& z : serwer.zadania) EXPECT_NE(z.find("zly"), 0u) << z;
}

TEST_F(AutoAktualizacja, AShortDownloadOrAWrongChecksumWritesNothing) {
  Lista("Drogowid");
  serwer.pliki["/pliki/pomoc.hlp"].dlugosc = 1000;
  serwer.pliki["/pliki/drogowid.exe"].tresc = "podmieniony program";
  TeAutoAktualizacja okno("Drogowid");
  u.OdpowiedzOK();
  ASSERT_TRUE(okno.Polacz());
  okno.cbZostawExe->setChecked(false);
  okno.cbKopia->setChecked(false);
  okno.clbPliki->UstawZaznaczona(1, false);
  EXPECT_EQ(okno.Aktualizuj(), 0);
  EXPECT_TRUE(Pokazano("Suma kontrolna SHA-256 pobranego pliku drogowid.exe"));
  EXPECT_FALSE(PlikIstnieje(ProgramFolder() + "drogowid.exe"));

  u.pokazaneKomunikaty.clear();
  okno.clbPliki->UstawZaznaczona(0, false);
  okno.clbPliki->UstawZaznaczona(1, true);
  EXPECT_EQ(okno.Aktualizuj(), 0);
  EXPECT_TRUE(Pokazano("Pobrano plik mniejszy niż oczekiwano."));
  EXPECT_FALSE(PlikIstnieje(ProgramFolder() + "pomoc.hlp"));
  EXPECT_TRUE(OczekujacePliki().empty());
}

// The update never writes a table, and a download with no length stops at the bound of
// the setting, leaving the old file.
TEST_F(AutoAktualizacja, NeverATableAndNoDownloadPastItsBound) {
  Lista("Drogowid");
  serwer.pliki["/a.qpd"].tresc += "Samochody.dat=1 kB;Auta;pliki/s.dat\r\n";
  serwer.pliki["/pliki/pomoc.hlp"] = {std::string(1500000, 'p'), -2, ""};
  WriteSetting("Automatyczna aktualizacja", cp("Największy plik (MB)"), "1");
  ZapiszPlik(DoSystemuPlikow(ProgramFolder() + "pomoc.hlp"), "stara pomoc");
  TeAutoAktualizacja okno("Drogowid");
  u.OdpowiedzOK();
  ASSERT_TRUE(okno.Polacz());
  ASSERT_EQ(okno.clbPliki->Ilosc(), 2);
  for (const auto& p : okno.Lista().pliki) EXPECT_NE(p.nazwa, "Samochody.dat");
  okno.cbZostawExe->setChecked(false);
  okno.cbKopia->setChecked(false);
  okno.clbPliki->UstawZaznaczona(0, false);
  EXPECT_EQ(okno.Aktualizuj(), 0);
  EXPECT_TRUE(Pokazano("jest większy niż dopuszcza ustawienie (1000000 bajtów)"));
  EXPECT_EQ(CzytajPlik(DoSystemuPlikow(ProgramFolder() + "pomoc.hlp")), "stara pomoc");
}

// A length announced beyond the setting is refused before a byte is written.
TEST_F(AutoAktualizacja, AnAnnouncedLengthBeyondTheSettingIsRefused) {
  Lista("Drogowid");
  serwer.pliki["/pliki/pomoc.hlp"] = {"nowa pomoc", 21474836480L, ""};
  ZapiszPlik(DoSystemuPlikow(ProgramFolder() + "pomoc.hlp"), "stara pomoc");
  TeAutoAktualizacja okno("Drogowid");
  u.OdpowiedzOK();
  ASSERT_TRUE(okno.Polacz());
  okno.cbZostawExe->setChecked(false);
  okno.cbKopia->setChecked(false);
  okno.clbPliki->UstawZaznaczona(0, false);
  EXPECT_EQ(okno.Aktualizuj(), 0);
  EXPECT_TRUE(
      Pokazano("Serwer zapowiada plik pomoc.hlp (21474836480 bajtów) większy niż "
               "dopuszcza ustawienie"));
  EXPECT_EQ(CzytajPlik(DoSystemuPlikow(ProgramFolder() + "pomoc.hlp")), "stara pomoc");
}

// With a public key set, a list without its signature is refused.
TEST_F(AutoAktualizacja, AnUnsignedListIsRefusedWhenAKeyIsSet) {
  Lista("Drogowid");
  WriteSetting("Automatyczna aktualizacja", "Klucz publiczny", std::string(64, 'a'));
  TeAutoAktualizacja okno("Drogowid");
  EXPECT_FALSE(okno.Polacz());
  EXPECT_TRUE(Pokazano("Podpis listy aktualizacji nie zgadza się"));
  EXPECT_EQ(okno.clbPliki->Ilosc(), 0);
}

TEST_F(AutoAktualizacja, AListWithoutTheProductsSectionOffersNothing) {
  Lista("Inny program");
  TeAutoAktualizacja okno("Drogowid");
  EXPECT_FALSE(okno.Polacz());
  EXPECT_TRUE(Pokazano("Nie ma żadnych plików do zaktualizowania!"));
  EXPECT_EQ(okno.nbKroki->currentIndex(), 0);
  serwer.pliki.erase("/a.qpd");
  EXPECT_FALSE(okno.Polacz());
  EXPECT_TRUE(Pokazano("Nie udało się pobrać danych!"));
}

}  // namespace
}  // namespace drogowid
