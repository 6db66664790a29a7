// The mileage record of one car printed to PDF through the table printer, at 1,000,
// 10,000 and 32,767 trips (the most a list holds). Prints, measured in this run:
//  (1) the time per page and per row of laying out and writing the record,
//  (2) its ratio to drawing the same texts line by line with QPainter alone into a PDF
//      of as many pages (goal <= 3),
//  (3) the time per row at each size against the smallest (the layout stays linear: about 1).
// Run: build/bench/bench_wydruk_ui [ROWS...]   (default: 1000 10000 32767)

#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "reports/ZnacznikiRaportu.h"
#include "reports/ui/Drukarka.h"
#include "store/QpdList.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/StalaTrasa.h"
#include "vehicles/WykazRekordow.h"
#include "vehicles/ui/WydrukWykazow.h"
#include "widgets/Znaczniki.h"

namespace fs = std::filesystem;
using namespace drogowid;

namespace {

const char* const kMiejsca[] = {"Radom", "Kraków", "Warszawa", "Łódź", "Kielce", "Lublin"};

double Sekundy(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<tQpdList> Przejazdy(int n) {
  auto l = std::make_unique<tQpdList>();
  for (int i = 0; i < n; ++i) {
    auto t = std::make_unique<TStalaTrasa>();
    t->Str[1] = cp("Wyjazd służbowy ") + std::to_string(i + 1);
    t->Str[3] = cp(kMiejsca[i % 6]);
    t->Str[4] = cp(kMiejsca[(i + 3) % 6]);
    t->Int[1] = 20 + i % 300;
    t->Cur[1] = (i % 997) * 10000;
    t->Date[1] = KodujDate(2020, 1, 1) + i / 20 + KodujCzas(8, 0, 0);
    t->Date[2] = t->Date[1] + KodujCzas(3, 30, 0);
    l->Add(std::move(t));
  }
  return l;
}

int Strony(const fs::path& pdf) {
  const std::string polecenie = "pdfinfo '" + pdf.string() + "' 2>/dev/null | grep Pages:";
  FILE* p = popen(polecenie.c_str(), "r");
  char bufor[128] = {};
  const size_t n = p ? fread(bufor, 1, sizeof bufor - 1, p) : 0;
  if (p) pclose(p);
  return n > 6 ? std::atoi(bufor + 6) : 0;
}

// The same texts, one line per row, with QPainter alone, breaking pages every
// `naStrone` rows.
void SamPainter(const std::vector<WierszWykazu>& tabela, int naStrone, const fs::path& pdf) {
  QPrinter drukarka(QPrinter::HighResolution);
  drukarka.setOutputFormat(QPrinter::PdfFormat);
  drukarka.setOutputFileName(QString::fromStdString(pdf.string()));
  drukarka.setResolution(600);
  drukarka.setPageOrientation(QPageLayout::Landscape);
  QPainter p(&drukarka);
  QFont f(QStringLiteral("Liberation Serif"));
  f.setPointSize(11);
  p.setFont(f);
  const int wiersz = p.fontMetrics().height();
  int y = wiersz;
  int naTej = 0;
  for (const auto& w : tabela) {
    if (naTej == naStrone) {
      drukarka.newPage();
      y = wiersz;
      naTej = 0;
    }
    int x = 0;
    for (const auto& k : w) {
      p.drawText(x, y, QString::fromStdString(Cp1250NaUtf8(znaczniki::TekstBezZnacznikow(k))));
      x += 500;
    }
    y += wiersz;
    ++naTej;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication aplikacja(argc, argv);
  RejestrujKlasySamochodow();
  UtworzCzcionki();
  const fs::path folder = fs::temp_directory_path() / "bench_wydruk";
  fs::create_directories(folder);
  Drukarka().bezDialogu = true;

  std::vector<int> rozmiary;
  for (int i = 1; i < argc; ++i) rozmiary.push_back(std::atoi(argv[i]));
  if (rozmiary.empty()) rozmiary = {1000, 10000, 32767};
  double naWierszNajmniejszy = 0;
  for (const int n : rozmiary) {
    auto lista = Przejazdy(n);
    WykazPrzejazdow wykaz(lista.get());
    wykaz.Wypelnij(FiltrListy{}, KodujDate(2026, 1, 1));
    const auto tabela = wykaz.Tabela();
    const fs::path pdf = folder / ("wykaz_" + std::to_string(n) + ".pdf");
    Drukarka().UstawPlikPdf(pdf.string());
    const double silnik = Sekundy([&] { DrukujWykazRekordow(tabela, wykaz.Wydruk("")); });
    const int strony = Strony(pdf);
    const int naStrone = strony > 0 ? (static_cast<int>(tabela.size()) + strony - 1) / strony : 30;
    const fs::path bazowy = folder / ("painter_" + std::to_string(n) + ".pdf");
    const double painter = Sekundy([&] { SamPainter(tabela, naStrone, bazowy); });
    const double naWiersz = silnik / n;
    if (naWierszNajmniejszy == 0) naWierszNajmniejszy = naWiersz;
    std::printf(
        "%6d rows, %4d pages: %.3f s, %.2f ms/page, %.1f us/row; QPainter alone %.3f s; "
        "ratio %.2f (goal <= 3); per row vs the first size %.2f (linear: about 1); "
        "PDF %.1f MB vs %.1f MB\n",
        n, strony, silnik, strony ? silnik * 1000 / strony : 0.0, naWiersz * 1e6, painter,
        silnik / painter, naWiersz / naWierszNajmniejszy, fs::file_size(pdf) / 1e6,
        fs::file_size(bazowy) / 1e6);
    std::fflush(stdout);
  }
  fs::remove_all(folder);
  return 0;
}
