#pragma once
// Persistent objects: every record kept in a data file derives from tQpdObject and
// writes its fields into a tQpdStream (Store) and reads them back (Load).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace drogowid {

class tQpdStream;
class tQpdList;

// Common root of everything the class registry can create: persistent objects and
// persistent lists.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;
};

// Receives the named fields of a record, for dumps of a data file (drogowid-cli zrzut).
//
// A record reports every field it stores, in stream order:
//  - plain values with Tekst/Liczba/Kwota/Flaga/Data (a raw block with Blok);
//  - an embedded value record (TDane, TSkarboweDane) or an element group of a generic
//    item ("Str", "MInt", ...) as PoczatekRekordu(name), its fields, KoniecRekordu();
//    elements of a group are named by their index in decimal ("0", "1", ...);
//  - an embedded list with Lista(name, list) (the list may be null when absent).
// Reporting empty values too is fine: the receiver decides what to leave out.
class OdbiorcaPol {
 public:
  virtual ~OdbiorcaPol() = default;
  virtual void Tekst(std::string_view nazwa, std::string_view wartoscCp1250) = 0;
  virtual void Liczba(std::string_view nazwa, int64_t wartosc) = 0;
  virtual void Kwota(std::string_view nazwa, int64_t wartosc) = 0;  // 1/10000 zł
  virtual void Flaga(std::string_view nazwa, bool wartosc) = 0;
  virtual void Data(std::string_view nazwa, double wartosc) = 0;
  virtual void Blok(std::string_view nazwa, std::string_view bajty) = 0;
  virtual void PoczatekRekordu(std::string_view nazwa) = 0;
  virtual void KoniecRekordu() = 0;
  virtual void Lista(std::string_view nazwa, const tQpdList* lista) = 0;
};

class tQpdObject : public TObject {
 public:
  // Reads the body; the base reads nothing.
  virtual void Load(tQpdStream& strumien);
  // Writes the body; the base writes nothing.
  virtual void Store(tQpdStream& strumien) const;
  // One line of export text, each field followed by the separator. Every concrete
  // record overrides it; the base raises the abstract-call error (a bare tQpdObject
  // can still be read and written, under class number 101).
  virtual std::string ExportString(char separator) const;
  // The column names of ExportString; the base gives an empty text.
  virtual std::string ExportTitleString(char separator) const;
  // Adjusts an export line; the base leaves it unchanged.
  virtual void NormalizeExportString(std::string& tekst, char separator) const;

  // Reports the fields (see OdbiorcaPol); the base reports none. Derived classes call
  // the inherited one first, then report their own fields.
  virtual void PodajPola(OdbiorcaPol& odbiorca) const;
};

}  // namespace drogowid
