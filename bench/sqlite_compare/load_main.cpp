// odolux-sqlite-load TRIPS.db: loads every trip of the table into structs ordered by start
// odometer and id, as opening a logbook does, and prints the peak memory. Links SQLite and
// the standard library only, so its start costs nothing of ours.
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/sqlite_compare/TripColumns.h"

namespace {

// Each field matches a column of the trips table, in the order of kColumns. Every field is
// overwritten for each row that is read.
struct TripRow {
  long long id = 0;
  int entryDate = 0;
  int tripType = 0;
  std::string note, startStreet, startPlace, destinationStreet, destinationPlace, route, purpose;
  int distance = 0, startOdometer = 0, driverId = 0;
  int startDate = 0, startTime = -1, endDate = 0, endTime = -1;
  bool struck = false, returnTrip = false, writtenBySystem = true;
  int destinationSymbol = -1;
};

// A NULL column gives an empty string. The length is read after sqlite3_column_text, so it is the
// length of the text that was returned, and no terminating zero is needed.
std::string Text(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace odolux::sqlite_compare;
  // The program exits with 2 for wrong usage and 1 for any SQLite failure.
  if (argc != 2) {
    std::fprintf(stderr, "usage: odolux-sqlite-load TRIPS.db\n");
    return 2;
  }
  sqlite3* db = nullptr;
  // The database is opened read-only, so loading never changes it.
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "odolux-sqlite-load: cannot open %s\n", argv[1]);
    return 1;
  }
  // The order by start_odometer and id matches the trips_by_odometer index created with the table.
  std::string select =
      std::string("SELECT ") + kColumns + " FROM trips ORDER BY start_odometer, id";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, select.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "odolux-sqlite-load: %s\n", sqlite3_errmsg(db));
    return 1;
  }
  std::vector<TripRow> trips;
  int rc;
  // Each row becomes a new struct. The index c goes up in kColumns order, so the assignments below
  // must keep that order.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    TripRow& t = trips.emplace_back();
    int c = 0;
    t.id = sqlite3_column_int64(stmt, c++);
    t.entryDate = sqlite3_column_int(stmt, c++);
    t.tripType = sqlite3_column_int(stmt, c++);
    t.note = Text(stmt, c++);
    t.startStreet = Text(stmt, c++);
    t.startPlace = Text(stmt, c++);
    t.destinationStreet = Text(stmt, c++);
    t.destinationPlace = Text(stmt, c++);
    t.route = Text(stmt, c++);
    t.purpose = Text(stmt, c++);
    t.distance = sqlite3_column_int(stmt, c++);
    t.startOdometer = sqlite3_column_int(stmt, c++);
    t.driverId = sqlite3_column_int(stmt, c++);
    t.startDate = sqlite3_column_int(stmt, c++);
    t.startTime = sqlite3_column_int(stmt, c++);
    t.endDate = sqlite3_column_int(stmt, c++);
    t.endTime = sqlite3_column_int(stmt, c++);
    t.struck = sqlite3_column_int(stmt, c++) != 0;
    t.returnTrip = sqlite3_column_int(stmt, c++) != 0;
    t.writtenBySystem = sqlite3_column_int(stmt, c++) != 0;
    t.destinationSymbol = sqlite3_column_int(stmt, c++);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  // If the final rc is not SQLITE_DONE, a step failed part way through: the rows loaded so far are
  // dropped and the exit code is 1. The statement and the connection are already closed at this
  // point.
  if (rc != SQLITE_DONE) return 1;
  struct rusage usage {};
  // Where ru_maxrss counts kilobytes, dividing by 1024 gives whole megabytes, for example 524288
  // gives 512.
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s: %zu trips loaded; peak resident memory %ld MB\n", argv[1], trips.size(),
              usage.ru_maxrss / 1024);
  return 0;
}
