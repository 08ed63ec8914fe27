// odolux-sqlite-write LOGBOOK.km2 OUT.db: copies every trip of a logbook, read through the
// record file, into a new SQLite table (see TripColumns.h) for the loading comparison.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/sqlite_compare/TripColumns.h"
#include "data/CFahrt.h"
#include "data/CVarBase.h"

namespace {

// A date becomes the number yyyymmdd: 15 June 2025 gives 20250615.
int DateValue(const odolux::Date& d) {
  return d.year * 10000 + d.month * 100 + d.day;
}
// A negative hour marks an unset time and gives -1; 8:05 gives 805.
int TimeValue(const odolux::Time& t) {
  return t.hour < 0 ? -1 : t.hour * 100 + t.minute;
}

// The program prints SQLite's message, or "error" if there is none, and frees the message.
bool Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  std::fprintf(stderr, "odolux-sqlite-write: %s\n", error ? error : "error");
  sqlite3_free(error);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace odolux;
  if (argc != 3) {
    std::fprintf(stderr, "usage: odolux-sqlite-write LOGBOOK.km2 OUT.db\n");
    return 2;
  }
  std::string out = argv[2];
  // Rows are written into OUT.db.part, which is renamed only on success, so a failed run never
  // leaves OUT.db behind. A stale part file is removed first so that CREATE TABLE does not find an
  // existing table.
  std::string partial = out + ".part";
  std::filesystem::remove(partial);
  sqlite3* db = nullptr;
  if (sqlite3_open(partial.c_str(), &db) != SQLITE_OK) {
    std::fprintf(stderr, "odolux-sqlite-write: cannot create %s\n", partial.c_str());
    return 1;
  }
  std::string insert = std::string("INSERT INTO trips (") + sqlite_compare::kColumns +
                       ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  sqlite3_stmt* stmt = nullptr;
  // The && chain stops at the first failure. BEGIN wraps all the inserts in one transaction,
  // committed once at the end.
  bool ok = Exec(db, sqlite_compare::kCreateTable) && Exec(db, "BEGIN") &&
            sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
  CVarBase file;
  file.SetFileName(argv[1]);
  CFahrt trip(file);
  int count = 0;
  while (ok && trip.ReadNext()) {
    int column = 0;
    // The column counter starts at 0 and is incremented before each bind, because SQLite's bind
    // indices start at 1. The binds must follow kColumns order.
    auto integer = [&](long long v) { sqlite3_bind_int64(stmt, ++column, v); };
    auto text = [&](const std::string& v) {
      // SQLITE_TRANSIENT makes SQLite copy the text, because the trip's strings change on the next
      // ReadNext.
      sqlite3_bind_text(stmt, ++column, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    };
    integer(trip.Id());
    integer(DateValue(trip.entryDate));
    integer(trip.tripType);
    text(trip.note);
    text(trip.startStreet);
    text(trip.startPlace);
    text(trip.destinationStreet);
    text(trip.destinationPlace);
    text(trip.route);
    text(trip.purpose);
    integer(trip.distance);
    integer(trip.startOdometer);
    integer(trip.driverId);
    integer(DateValue(trip.startDate));
    integer(TimeValue(trip.startTime));
    integer(DateValue(trip.endDate));
    integer(TimeValue(trip.endTime));
    integer(trip.struck);
    integer(trip.returnTrip);
    integer(trip.writtenBySystem);
    integer(trip.destinationSymbol);
    // The reset lets the statement run again. Every binding is overwritten for the next trip.
    ok = sqlite3_step(stmt) == SQLITE_DONE && sqlite3_reset(stmt) == SQLITE_OK;
    ++count;
  }
  sqlite3_finalize(stmt);
  ok = ok && Exec(db, "COMMIT");
  sqlite3_close(db);
  if (!ok) return 1;
  // The rename is reached only when every insert and the commit succeeded.
  std::filesystem::rename(partial, out);
  std::printf("%s: %d trips\n", out.c_str(), count);
  return 0;
}
