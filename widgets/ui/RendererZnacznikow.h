#pragma once
// The one mark-up renderer of the program: list rows, labels, grid cells and printouts
// all draw through it (tags: widgets/Znaczniki.h). Texts are QString; record texts
// (Windows-1250) are converted with DoQt (app/ui/TekstQt.h) before they come here.
//
// Contract: the text is word-wrapped at the box's right edge and starts at its top-left
// corner; the bottom does not clip; the occupied width and height (device pixels) are
// returned whether drawn or only measured, and measuring and drawing in a box of the
// same width give the same height; an empty text measures as one line of the current
// font. Afterwards the painter keeps the font in force just before the text's last
// "font" tag (the starting font when there is none); its pen and brush are restored.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QPalette;
class QPaintDevice;

namespace drogowid {

// `wyrownanie` (left, centre or right) holds until the text's first `<p align>` tag.
// Without `zawijaj` lines end only at "<br>" (grid cells), still aligned in the box.
QSizeF RysujZnaczniki(QPainter& painter, const QString& tekst, const QRectF& pudelko,
                      bool tylkoMierz = false, Qt::Alignment wyrownanie = Qt::AlignLeft,
                      bool zawijaj = true);

// Measures without a painter, in the units of `urzadzenie` (the screen when none).
// A width of 0 or less does not wrap.
QSizeF MierzZnaczniki(const QFont& czcionka, const QString& tekst, double szerokosc,
                      QPaintDevice* urzadzenie = nullptr);

// The width of the text's widest word: a box narrower than that breaks a word.
double NajszerszeSlowoZnacznikow(const QFont& czcionka, const QString& tekst,
                                 QPaintDevice* urzadzenie = nullptr);

// The height of the text when no line wraps: the same as MierzZnaczniki with no width,
// without measuring any text (list items of long lists).
double WysokoscZnacznikow(const QFont& czcionka, const QString& tekst,
                          QPaintDevice* urzadzenie = nullptr);

// The address of the link under `punkt` when the text is drawn in `pudelko` on the
// screen; empty when no link is there.
QString OdnosnikZnacznikow(const QFont& czcionka, const QString& tekst, const QRectF& pudelko,
                           const QPointF& punkt, Qt::Alignment wyrownanie = Qt::AlignLeft);

// The background of a selected row drawn with the ordinary text colour: the selection
// colour lightened, so that the mark-up's own colours (red and dark-blue dates, links)
// stay legible on it.
QColor TloZaznaczeniaZnacznikow(const QPalette& paleta);

// The text without tags, entities decoded: what a user sees (searches, copying).
QString TekstZnacznikow(const QString& tekst);

// Where `<img src="res://NAME">` takes its pictures. By default ":/obrazy/NAME.png", then
// ":/obrazy/NAME"; only the program's resources, never a file or an address.
void UstawZrodloObrazow(std::function<QPixmap(const QString& nazwa)> zrodlo);

// A picture a part of the program draws itself: `rysuj` runs the first time a text shows
// `<img src="res://NAME">`; it goes before the source above.
void DodajObrazZnacznikow(const QString& nazwa, std::function<QPixmap()> rysuj);

}  // namespace drogowid
