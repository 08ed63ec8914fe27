#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "data/RecordStream.h"
#include "data/TextSubstitution.h"

namespace odolux {
namespace {

RecordStream Loading(const std::vector<std::uint8_t>& bytes) {
  RecordStream s;
  s.LoadFrom(bytes.data(), bytes.size());
  return s;
}

TEST(TextEncodings, SubstitutionIsAPermutationOfLettersAndDigitsOnly) {
  std::string all = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string mapped = TextSubstitution::Apply(all);
  EXPECT_NE(mapped, all);
  std::string sortedIn = all, sortedOut = mapped;
  std::sort(sortedIn.begin(), sortedIn.end());
  std::sort(sortedOut.begin(), sortedOut.end());
  EXPECT_EQ(sortedIn, sortedOut);
  std::string mixed = "Hauptstraße 12, Köln-Süd! ";
  std::string enc = TextSubstitution::Apply(mixed);
  EXPECT_EQ(TextSubstitution::Reverse(enc), mixed);
  // Bytes other than ASCII letters and digits pass unchanged (UTF-8 stays valid).
  for (std::size_t i = 0; i < mixed.size(); ++i) {
    if (!std::isalnum(static_cast<unsigned char>(mixed[i]))) {
      EXPECT_EQ(enc[i], mixed[i]);
    }
  }
}

TEST(TextEncodings, PasswordShiftDependsOnPositionAndLowerCases) {
  std::string enc = PasswordShift::Apply("aaaa");
  EXPECT_EQ(enc.size(), 4u);
  EXPECT_NE(enc[0], enc[1]);  // the same letter encodes differently at each position
  EXPECT_EQ(PasswordShift::Reverse(enc), "aaaa");
  EXPECT_EQ(PasswordShift::Reverse(PasswordShift::Apply("GeHeim-42 ok")), "geheim-42 ok");
  std::string longText(80, 'z');
  EXPECT_EQ(PasswordShift::Reverse(PasswordShift::Apply(longText)), longText);
}

TEST(RecordStream, StoresEveryEncodingAndLoadsItBack) {
  RecordStream s;
  std::int32_t number = -123456;
  std::string plain = "Beleg 7", subst = "Berlin", shifted = "Secret1";
  Date date{29, 2, 2024};
  Time time{23, 59}, none{};
  bool a = true, b = false, c = true;
  std::vector<std::uint8_t> blob = {1, 2, 3, 0, 5};
  s.Int32(number);
  s.PlainText(plain);
  s.SubstitutedText(subst);
  s.ShiftedText(shifted);
  s.DateField(date);
  s.TimeField(time);
  s.TimeField(none);
  s.Flags(a, b, c);
  s.Blob(blob);
  EXPECT_EQ(s.used(), 4u + 8 + 7 + 8 + 4 + 2 + 2 + 1 + 4 + 5);
  EXPECT_EQ(s.data()[4 + 8 + 7 + 8 + 4 + 2], 0xFF);  // no time is hour 0xFF, minute 0
  EXPECT_EQ(s.data()[4 + 8 + 7 + 8 + 4 + 2 + 2], 0x05);

  s.StartLoading();
  std::int32_t n2 = 0;
  std::string p2, s2, sh2;
  Date d2;
  Time t2, none2{1, 1};
  bool a2 = false, b2 = true, c2 = false;
  std::vector<std::uint8_t> blob2;
  s.Int32(n2);
  s.PlainText(p2);
  s.SubstitutedText(s2);
  s.ShiftedText(sh2);
  s.DateField(d2);
  s.TimeField(t2);
  s.TimeField(none2);
  s.Flags(a2, b2, c2);
  s.Blob(blob2);
  EXPECT_EQ(n2, number);
  EXPECT_EQ(p2, plain);
  EXPECT_EQ(s2, subst);
  EXPECT_EQ(sh2, "secret1");
  EXPECT_EQ(d2, date);
  EXPECT_EQ(t2, time);
  EXPECT_EQ(none2, Time{});
  EXPECT_TRUE(a2);
  EXPECT_FALSE(b2);
  EXPECT_TRUE(c2);
  EXPECT_EQ(blob2, blob);
}

TEST(RecordStream, DateLoadAcceptsOnlyPlausibleValues) {
  struct Case {
    int day, month, year;
    Date expected;
  } cases[] = {
      {1, 1, 1, Date{1, 1, 1}}, {32, 12, 2999, Date{32, 12, 2999}},
      {0, 5, 2020, Date{}},     {33, 5, 2020, Date{}},
      {5, 0, 2020, Date{}},     {5, 13, 2020, Date{}},
      {5, 5, 0, Date{}},        {5, 5, 3000, Date{}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = {
        static_cast<std::uint8_t>(c.day), static_cast<std::uint8_t>(c.month),
        static_cast<std::uint8_t>(c.year & 0xFF), static_cast<std::uint8_t>(c.year >> 8)};
    RecordStream s = Loading(bytes);
    Date d{9, 9, 1999};
    s.DateField(d);
    EXPECT_EQ(d, c.expected) << c.day << "." << c.month << "." << c.year;
  }
  // A date without a day is stored as 0 whatever the month and year say.
  RecordStream s;
  Date noDay{0, 7, 2020};
  s.DateField(noDay);
  std::uint32_t v;
  std::memcpy(&v, s.data(), 4);
  EXPECT_EQ(v, 0u);
}

TEST(RecordStream, TimeLoadKeepsTheFieldForImpossibleTimes) {
  struct Case {
    std::uint8_t hour, minute;
    Time expected;
  } cases[] = {
      {0xFF, 0, Time{-1, 0}}, {0, 0, Time{0, 0}},     {23, 59, Time{23, 59}}, {24, 0, Time{7, 30}},
      {25, 10, Time{7, 30}},  {0xFF, 5, Time{7, 30}}, {12, 60, Time{7, 30}},
  };
  for (const auto& c : cases) {
    RecordStream s = Loading({c.hour, c.minute});
    Time t{7, 30};
    s.TimeField(t);
    EXPECT_EQ(t, c.expected) << int(c.hour) << ":" << int(c.minute);
  }
}

// A stream reads either the image it holds or bytes lent to it: a copy of a holding stream
// reads its own copy after the original is gone, a copy of a lending one the lent bytes.
TEST(RecordStream, ACopyReadsItsOwnHeldImageOrTheSameLentBytes) {
  const std::vector<std::uint8_t> bytes = {7, 0, 0, 0, 'a', 'b', 0};
  std::optional<RecordStream> original(std::in_place);
  original->LoadFrom(bytes.data(), bytes.size());
  RecordStream held(*original);
  RecordStream assigned;
  assigned = *original;
  original.reset();
  RecordStream lending;
  lending.LoadView(bytes.data(), bytes.size());
  RecordStream lent(lending);
  for (RecordStream* s : {&held, &assigned, &lent}) {
    std::int32_t n = 0;
    std::string text;
    s->Int32(n);
    s->PlainText(text);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(text, "ab");
  }
}

TEST(RecordStream, HostileLengthsNeverReadPastTheBuffer) {
  // A blob length that passes the end yields an empty blob.
  std::vector<std::uint8_t> bytes = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
  RecordStream s = Loading(bytes);
  std::vector<std::uint8_t> blob = {9};
  s.Blob(blob);
  EXPECT_TRUE(blob.empty());

  // A text without a terminator ends at the end of the buffer; fields after it keep values.
  std::vector<std::uint8_t> noZero(RecordStream::kCapacity, 'x');
  RecordStream t = Loading(noZero);
  std::string text;
  t.PlainText(text);
  EXPECT_EQ(text.size(), RecordStream::kCapacity);
  std::int32_t n = 42;
  t.Int32(n);
  EXPECT_EQ(n, 42);
  Time time{3, 4};
  t.TimeField(time);
  EXPECT_EQ(time, (Time{0, 0}));  // past the end the pair reads as 00:00
  std::string after = "kept?";
  t.PlainText(after);
  EXPECT_EQ(after, "");
}

TEST(RecordStream, OverlongContentIsFlaggedInsteadOfTruncated) {
  RecordStream s;
  std::string big(RecordStream::kCapacity, 'a');
  s.PlainText(big);
  EXPECT_TRUE(s.overflowed());
  EXPECT_EQ(s.used(), 0u);

  // A blob that would reach the end of the buffer is stored with length 0.
  RecordStream b;
  std::vector<std::uint8_t> photo(RecordStream::kCapacity - 4, 7);
  b.Blob(photo);
  EXPECT_FALSE(b.overflowed());
  EXPECT_EQ(b.used(), 4u);
  std::vector<std::uint8_t> fits(RecordStream::kCapacity - 5, 7);
  RecordStream c;
  c.Blob(fits);
  EXPECT_EQ(c.used(), RecordStream::kCapacity - 1);
}

}  // namespace
}  // namespace odolux
