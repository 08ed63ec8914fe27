// Treats arbitrary bytes as a logbook file: iterates every record type, reads records by id,
// loads the option table and appends one record. Nothing may crash, hang or read out of bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/COptionItem.h"
#include "data/CStandardFahrt.h"
#include "data/OptionTable.h"

namespace {

// The process id in the name lets parallel fuzzing processes keep separate files. The static
// string is built once, and every input overwrites that same file.
std::string FuzzPath() {
  static std::string path = "/tmp/odolux-fuzz-" + std::to_string(getpid()) + ".km2";
  return path;
}

// Reads every record of one type in order and reads each one again by its id, so sequential and
// by-id reading meet the same damaged bytes. It then tries ids 0 to 7 whether or not such records
// exist.
template <class Record>
void Visit(odolux::CVarBase& file) {
  Record r(file);
  int guard = 0;
  // The guard stops the loop after 99,999 records, so records that lead back to earlier ones
  // cannot keep it running forever.
  while (r.ReadNext() && ++guard < 100000) {
    Record byId(file);
    byId.ReadById(r.Id());
  }
  for (std::uint32_t id = 0; id < 8; ++id) {
    Record byId(file);
    byId.ReadById(id);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Inputs over 1 MiB (1 << 20 bytes) are skipped to keep each run short.
  if (size > (1u << 20)) return 0;
  const std::string path = FuzzPath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  odolux::CVarBase file;
  file.SetFileName(path);
  Visit<odolux::COptionItem>(file);
  Visit<odolux::COptionImage>(file);
  Visit<odolux::CFahrer>(file);
  Visit<odolux::CGruppen>(file);
  Visit<odolux::CFahrt>(file);
  Visit<odolux::CEreignis>(file);
  Visit<odolux::CStandardFahrt>(file);
  // Only trip, option image and cost group runs are loaded; runs of any other type are passed
  // over.
  file.ForEachRecord([&](const odolux::RecordRun& run) {
    if (run.type == odolux::RecordType::kTrip) {
      odolux::CFahrt t(file);
      run.LoadInto(t);
    } else if (run.type == odolux::RecordType::kOptionImage) {
      odolux::COptionImage p(file);
      run.LoadInto(p);
    } else if (run.type == odolux::RecordType::kCostGroup) {
      odolux::CGruppen g(file);
      run.LoadInto(g);
    }
  });
  odolux::COptionTable options(file);
  options.Load();
  options.GetMargins();
  options.CurrentOdometerFromFile();
  odolux::CFahrt trip(file);
  trip.note = "fuzz";
  // When the append succeeds, reading the new id back must return the note that was just set; any
  // mismatch traps so the run is reported. The trip is then marked unused and rewritten, which
  // exercises the update path on the same file.
  if (trip.Append(true)) {
    odolux::CFahrt back(file);
    if (!back.ReadById(trip.Id()) || back.note != "fuzz") __builtin_trap();
    trip.SetUsed(false);
    trip.Update();
  }
  return 0;
}
