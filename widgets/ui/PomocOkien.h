#pragma once
// What every window shares: the error handler around event handlers, running a button's
// handler with its message shown, a grid filled from the logic's rows, and dates between
// the date edit and day numbers.

#include <QDate>
#include <QString>

#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QHBoxLayout;
class QTableWidget;
class QWidget;

namespace drogowid {

// The control with its object name set (the name tests and the remembered layout use).
template <typename T>
T* Nazwany(T* w, const char* nazwa) {
  w->setObjectName(QLatin1String(nazwa));
  return w;
}

// Runs an event handler; an exception that leaves it is shown and the program goes on
// (false is then the handler's answer).
bool ZObslugaBledow(const std::function<bool()>& obsluga);
// Shows an exception that reached the message loop.
void PokazWyjatek(std::exception_ptr wyjatek);

// Runs a button's handler; a stop (Wyjatek) is shown as a message and the window stays.
void WykonajZKomunikatem(const std::function<void()>& obsluga);

// A dialog's button row: the buttons at the right, in the order given.
QHBoxLayout* RzadPrzyciskow(std::initializer_list<QWidget*> przyciski);

// Row 0 of `wiersze` is the header. Cells in red mark-up are shown in red, plain.
void WypelnijSiatke(QTableWidget* siatka, const std::vector<std::vector<std::string>>& wiersze,
                    bool doPrawej);

QDate DataQt(double data);  // invalid for 0
double DataZQt(const QDate& data);

}  // namespace drogowid
