// Drogowid: parses nothing itself; the application shell brings the program up.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Drogowid");
  QMainWindow okno;
  okno.setWindowTitle("Drogowid");
  okno.setCentralWidget(new QLabel(QStringLiteral("Drogowid")));
  okno.resize(420, 560);
  okno.show();
  return QApplication::exec();
}
