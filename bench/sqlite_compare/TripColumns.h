#pragma once
// The SQLite table of the comparison: one column per trip field. Dates are stored as
// yyyymmdd, times as hhmm (-1 unset).
namespace odolux::sqlite_compare {

inline constexpr const char* kCreateTable =
    "CREATE TABLE trips (id INTEGER PRIMARY KEY, entry_date INTEGER, trip_type INTEGER, "
    "note TEXT, start_street TEXT, start_place TEXT, destination_street TEXT, "
    "destination_place TEXT, route TEXT, purpose TEXT, distance INTEGER, "
    "start_odometer INTEGER, driver_id INTEGER, start_date INTEGER, start_time INTEGER, "
    "end_date INTEGER, end_time INTEGER, struck INTEGER, return_trip INTEGER, "
    "written_by_system INTEGER, destination_symbol INTEGER);"
    "CREATE INDEX trips_by_odometer ON trips (start_odometer, id);";

inline constexpr const char* kColumns =
    "id, entry_date, trip_type, note, start_street, start_place, destination_street, "
    "destination_place, route, purpose, distance, start_odometer, driver_id, start_date, "
    "start_time, end_date, end_time, struck, return_trip, written_by_system, destination_symbol";

inline constexpr int kColumnCount = 21;

}  // namespace odolux::sqlite_compare
