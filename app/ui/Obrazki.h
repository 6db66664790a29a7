#pragma once
// The pictures of the application shell (icons of the message dialog, the logo).

#include <QPixmap>

namespace drogowid {

// A picture of app/ui/obrazki by its name without extension, at the given size.
QPixmap ObrazekAplikacji(const char* nazwa, QSize rozmiar);

}  // namespace drogowid
