// Letter case and the letter test of Windows-1250, from our own table so that the
// result does not depend on the machine's locale.

#include <array>

#include "base/Teksty.h"

namespace drogowid {
namespace {

struct TablicaLiter {
  std::array<unsigned char, 256> wielka{};
  std::array<unsigned char, 256> mala{};
  std::array<bool, 256> litera{};

  TablicaLiter() {
    for (int i = 0; i < 256; ++i) {
      wielka[i] = mala[i] = static_cast<unsigned char>(i);
    }
    auto para = [this](int duza, int mala_) {
      wielka[mala_] = static_cast<unsigned char>(duza);
      mala[duza] = static_cast<unsigned char>(mala_);
      litera[duza] = litera[mala_] = true;
    };
    for (int i = 'A'; i <= 'Z'; ++i) para(i, i + 0x20);
    // Š Ś Ť Ž Ź, Ł Ą Ş Ľ Ż
    para(0x8A, 0x9A);
    para(0x8C, 0x9C);
    para(0x8D, 0x9D);
    para(0x8E, 0x9E);
    para(0x8F, 0x9F);
    para(0xA3, 0xB3);
    para(0xA5, 0xB9);
    para(0xAA, 0xBA);
    para(0xBC, 0xBE);
    para(0xAF, 0xBF);
    // Ŕ..Ţ and ŕ..ţ, except × and ÷.
    for (int i = 0xC0; i <= 0xDE; ++i) {
      if (i != 0xD7) para(i, i + 0x20);
    }
    litera[0xB5] = true;  // µ
    litera[0xDF] = true;  // ß
  }
};

const TablicaLiter& Tablica() {
  static const TablicaLiter tablica;
  return tablica;
}

unsigned char Bajt(char znak) {
  return static_cast<unsigned char>(znak);
}

}  // namespace

bool JestLitera(char znak) {
  return Tablica().litera[Bajt(znak)];
}

bool JestCyfra(char znak) {
  return znak >= '0' && znak <= '9';
}

char WielkaLitera(char znak) {
  return static_cast<char>(Tablica().wielka[Bajt(znak)]);
}

char MalaLitera(char znak) {
  return static_cast<char>(Tablica().mala[Bajt(znak)]);
}

std::string WielkieLitery(std::string_view tekst) {
  std::string wynik(tekst);
  for (char& z : wynik) z = WielkaLitera(z);
  return wynik;
}

std::string MaleLitery(std::string_view tekst) {
  std::string wynik(tekst);
  for (char& z : wynik) z = MalaLitera(z);
  return wynik;
}

}  // namespace drogowid
