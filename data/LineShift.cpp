/*
 * Codes and decodes logbook lines with a running shift: Encode turns a character's class number
 * plus the counter into a position in kAlphabet, and Decode turns a position minus the counter
 * back into a class character. Both advance the shared m_counter only on coded characters, so a
 * line decodes correctly only at the counter value it was encoded with.
 */
#include "data/LineShift.h"

#include <array>

namespace odolux {
namespace {

// Characters by class number: a-z 0-25, 0-9 26-35, ";" 36, "=" 37, A-Z 38-63.
constexpr char kClassCharacters[] =
    "abcdefghijklmnopqrstuvwxyz0123456789;=ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// This program's own order of the same characters.
constexpr char kAlphabet[] = "y3AuYEaJBWkFtdznGlx1XQmNIPDVwbOMZS2j;40=UgLpcsRfq9eoKiT8vC76r5hH";

// Both tables hold -1 for every byte outside the 64 coded characters, which is how Encode and
// Decode find the characters to leave alone.
struct Tables {
  std::array<int, 256> classOf{};
  std::array<int, 256> positionOf{};
  Tables() {
    classOf.fill(-1);
    positionOf.fill(-1);
    for (int i = 0; i < LineShift::kCodedCharacters; ++i) {
      classOf[static_cast<unsigned char>(kClassCharacters[i])] = i;
      positionOf[static_cast<unsigned char>(kAlphabet[i])] = i;
    }
  }
};

const Tables& Lookup() {
  static const Tables tables;
  return tables;
}

}  // namespace

void LineShift::Encode(std::string& line) {
  const Tables& t = Lookup();
  for (char& c : line) {
    const int cls = t.classOf[static_cast<unsigned char>(c)];
    if (cls < 0) continue;
    // For example, class 1 at counter 5 is written as kAlphabet[6].
    c = kAlphabet[(cls + m_counter) % kCodedCharacters];
    m_counter = (m_counter + 1) % kCodedCharacters;
  }
}

void LineShift::Decode(std::string& line) {
  const Tables& t = Lookup();
  for (char& c : line) {
    const int position = t.positionOf[static_cast<unsigned char>(c)];
    if (position < 0) continue;
    // Adding 64 keeps the difference non-negative, as the counter stays below 64: position 6 at
    // counter 5 gives class (6 - 5 + 64) % 64 = 1, "b" again.
    c = kClassCharacters[(position - m_counter + kCodedCharacters) % kCodedCharacters];
    m_counter = (m_counter + 1) % kCodedCharacters;
  }
}

}  // namespace odolux
