#pragma once
// The label that acts on click: link, menu button and section heading of every window.
//
// - Pressing the mouse button acts at once: with a DropDownMenu that menu drops down
//   below the label, otherwise Click() is emitted (the click handler).
// - Completing the click (releasing over the label) toggles the FocusControl when it is
//   a TqpdPanel; so does the label's first showing, so a filter panel that is open when
//   the window is built starts collapsed.
// - A caption "title|detail" shows the title at the left and the detail right-aligned
//   in regular weight; without "|" the whole caption is at the left.
// - From the keyboard: a label that acts (one with Hover) is a Tab stop, Enter or Space
//   presses it as a click would, the arrow keys move to the previous or next control.
// - With HtmlAware the caption is list mark-up (widgets/Znaczniki.h); otherwise it is
//   shown as it is. A press on a link of it opens the mail program for "mailto:" and
//   otherwise gives KlikLinku instead of the click.
// Captions are QString (record texts are converted with DoQt).

#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace drogowid {

class TqpdClickableLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TqpdClickableLabel(const QString& podpis = {}, QWidget* parent = nullptr);

  QMenu* DropDownMenu() const { return menu_; }
  void UstawDropDownMenu(QMenu* menu) { menu_ = menu; }
  QWidget* FocusControl() const { return cel_; }
  void UstawFocusControl(QWidget* cel) { cel_ = cel; }

  // Underline under the mouse.
  bool Hover() const { return hover_; }
  void UstawHover(bool wlacz);
  // "·" at the left, "›" or "»" at the right, "…  »"/"…  ›" appended for a drop-down.
  void UstawDotLeft(bool wlacz);
  void UstawArrowRight(bool wlacz);
  void UstawArrowRightDouble(bool wlacz);
  void UstawDropArrowRight(bool wlacz);
  bool HtmlAware() const { return html_; }
  void UstawHtmlAware(bool wlacz);
  void UstawHtmlCenterText(bool wlacz);
  void UstawInnerBorder(bool wlacz);
  void UstawBorder(bool wlacz);

  // What is drawn, as mark-up: the title part (decorations included) and the detail
  // (empty when the caption has no "|").
  QString ZnacznikiTytulu() const;
  QString ZnacznikiSzczegolu() const;
  qsizetype Kreska() const;

  // What a press does: the menu or the click handler. Exceptions of the click handler
  // go to the caller.
  virtual void Nacisnij();
  // What a completed click does: toggles a TqpdPanel FocusControl.
  void Zakoncz();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int szerokosc) const override;

 signals:
  void Click();
  // A click on a link of mark-up text (not "mailto:", which opens the mail program).
  void KlikLinku(const QString& adres);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  int Odstep() const;
  void Zmiana();

  QPointer<QMenu> menu_;
  QPointer<QWidget> cel_;
  bool hover_ = true;
  bool kropka_ = false;
  bool strzalka_ = false;
  bool podwojna_ = false;
  bool rozwijana_ = false;
  bool html_ = false;
  bool srodek_ = false;
  bool ramkaWewn_ = false;
  bool ramka_ = false;
  bool podMysza_ = false;
  bool pokazany_ = false;
};

}  // namespace drogowid
