#pragma once
// What the cost editor and the route editor share: the fields a running cost and a route
// keep in the same elements, "sklonuj z..." shown only for a new record, and the edited
// record or the new one OK makes.

#include <memory>
#include <string>

namespace drogowid {

class TqpdGenericItem;

class EdycjaWpisu {
 public:
  virtual ~EdycjaWpisu() = default;

  // Str[1], Str[2], Str[5], Str[6] and Bool[1] of both records.
  std::string eNazwa, eKomentarz, cbCel, eOpisPodatkowy;
  bool cbPrywatna = false;

  bool SklonujWidoczny() const { return sklonuj_; }
  // "sklonuj z...": the fields of a picked record.
  virtual void Sklonuj() = 0;
  // OK: the checks in order (each failure raises its message), then the fields into
  // the record.
  virtual void OK() = 0;

 protected:
  explicit EdycjaWpisu(bool nowy) : sklonuj_(nowy) {}
  // The shared fields of a record; once a record is shown, cloning is no longer offered.
  void WczytajOpis(const TqpdGenericItem& r);
  void ZapiszOpis(TqpdGenericItem& r) const;

 private:
  bool sklonuj_;
};

template <class T>
class EdycjaRekordu : public EdycjaWpisu {
 public:
  // The edited record, or the new one after OK (null before).
  T* Rekord() const { return rekord_ ? rekord_ : nowy_.get(); }
  // The new record created by OK, handed over to the caller.
  std::unique_ptr<T> ZabierzNowy() { return std::move(nowy_); }

 protected:
  explicit EdycjaRekordu(T* rekord) : EdycjaWpisu(rekord == nullptr), rekord_(rekord) {}
  // The record OK stores into: the edited one, or a new one made now.
  T& DoZapisu() {
    if (rekord_) return *rekord_;
    nowy_ = std::make_unique<T>();
    return *nowy_;
  }

  T* rekord_;

 private:
  std::unique_ptr<T> nowy_;
};

}  // namespace drogowid
