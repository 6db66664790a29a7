#pragma once
// What the two finance windows share: running a handler with its message shown, the
// grid filled from the logic's rows, and dates between the date edit and day numbers.

#include <QDate>

#include <functional>
#include <string>
#include <vector>

class QTableWidget;

namespace drogowid {

// Runs a button's handler; a stop (Wyjatek) is shown as a message and the window stays.
void WykonajZKomunikatem(const std::function<void()>& obsluga);

// Row 0 of `wiersze` is the header. Cells in red mark-up are shown in red, plain.
void WypelnijSiatke(QTableWidget* siatka, const std::vector<std::vector<std::string>>& wiersze,
                    bool doPrawej);

QDate DataQt(double data);  // invalid for 0
double DataZQt(const QDate& data);

}  // namespace drogowid
