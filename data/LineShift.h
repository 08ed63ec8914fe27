#pragma once
// The line coding of the older text logbooks (".km"). The 64 characters a-z, 0-9, ";", "=" and
// A-Z are shifted through a fixed alphabet of this program by a counter that runs over the
// whole file: it starts at 0, moves on by one after every coded character and wraps after 63.
// Every other character (blanks, punctuation, UTF-8 bytes) stays as it is and does not move
// the counter.
#include <string>

namespace odolux {

class LineShift {
 public:
  static constexpr int kCodedCharacters = 64;

  // Codes or decodes one line in place; lines must be passed in file order.
  void Encode(std::string& line);
  void Decode(std::string& line);
  // Back to the start of a file.
  void Reset() { m_counter = 0; }

 private:
  int m_counter = 0;
};

}  // namespace odolux
