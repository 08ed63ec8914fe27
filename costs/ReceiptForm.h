#pragma once
// The state of the receipt entry dialog without a window: the receipt's values, net, VAT and
// gross kept in step, the group and repetition choices with the fields they show, the place
// suggestions, the trips of the receipt's day, and the checks of OK.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Messages.h"
#include "costs/ReceiptRules.h"
#include "data/CEreignis.h"

namespace odolux {

class CEreignisArray;
class CGruppenCache;
class CStandardFahrtList;
class TextSource;
class TripLedger;

struct ReceiptFormContext {
  const CGruppenCache& groups;
  const CEreignisArray& receipts;
  const CStandardFahrtList& standardTrips;
  const TripLedger& ledger;
  MessageContext messages;
  std::uint32_t fuelGroupId = 0;
  char decimal = ',';
  int dateFormat = 0;
};

// One entry of the repetition popup; months 0 is a one-off cost, -1 a separator.
struct RepetitionChoice {
  int textId;
  int months;
};

// Which parts of the form are shown.
struct ReceiptFormShown {
  bool quantity = false;
  bool repetition = false;  // "Wiederholung:" and its link
  bool count = false;       // "Wie oft?" and the count
  bool place = true;        // odometer, town and street
  bool groupLink = true;    // the group can be changed (not a fuel receipt of the fuel view)
};

class ReceiptForm {
 public:
  // `fuelEntry`: opened from the fuel view (the group stays the fuel group). `tripsOfDay`: the
  // panel with the trips of the receipt's day is shown.
  ReceiptForm(const CEreignis& receipt, ReceiptFormContext context, bool fuelEntry,
              bool tripsOfDay);

  CEreignis& Values() { return m_receipt; }
  const CEreignis& Values() const { return m_receipt; }

  // Amounts in cents: the gross is stored, net and VAT follow from it and the rate.
  std::int64_t Gross() const { return m_receipt.amountGross; }
  std::int64_t Net() const;
  std::int64_t Vat() const;
  // Typing one of the three sets the gross the others follow from; a net or VAT amount gives
  // the gross that, rounded half away from zero, carries it. Without a rate a VAT is ignored.
  void EnterGross(std::int64_t cents);
  void EnterNet(std::int64_t cents);
  void EnterVat(std::int64_t cents);
  // A new rate keeps the gross.
  void EnterRate(int hundredths);

  // The group popup: files the receipt under the group with its rate and standard note. A fuel
  // receipt entered in the fuel view keeps its group.
  void ChooseGroup(std::uint32_t id);
  void ChooseRepetition(int months);
  bool IsFuel() const;
  bool IsFixedCosts() const;
  ReceiptFormShown Shown() const;
  bool FuelEntry() const { return m_fuelEntry; }
  bool TripsOfDayShown() const { return m_tripsOfDay; }

  // "<h1><link>name</link>", "Bitte wählen..." without a group, or "<h1>Tankbeleg eingeben".
  std::string HeaderText(const TextSource& texts) const;
  // The group's symbol; 7 without one.
  int Symbol() const;
  static const std::vector<RepetitionChoice>& Repetitions();
  std::string RepetitionText(const TextSource& texts) const;
  // The count as "12 Monat(e)", "3 Jahre(e)" or "4 -mal".
  std::string CountText(const TextSource& texts) const;

  // Towns of the standard destinations that are not deleted, without duplicates; the streets of
  // those places in one town (exact comparison).
  std::vector<std::string> Towns() const;
  std::vector<std::string> Streets(const std::string& town) const;

  // The ledger positions of the trips that end on the receipt's date, are not struck and have
  // a destination.
  std::vector<int> TripsOfDay() const;
  // "<< Übernehmen": the trip's destination, end (or start) date and end odometer.
  void TakeOverTrip(int ledgerIndex);
  // The cells of a trip of the day: destination, and date with end odometer.
  std::vector<std::string> TripOfDayCells(int ledgerIndex, const TextSource& texts) const;

  // "Nächste": the next free receipt number.
  void TakeNextReceiptNumber();

  // The checks of OK, in their order (may ask and change the receipt number).
  ReceiptOkResult Confirm();

 private:
  CEreignis m_receipt;
  ReceiptFormContext c;
  bool m_fuelEntry;
  bool m_tripsOfDay;
};

// A cents amount times factor / divisor, rounded half away from zero.
std::int64_t ScaleRounded(std::int64_t cents, std::int64_t factor, std::int64_t divisor);

}  // namespace odolux
