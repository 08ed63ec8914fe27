#include "app/Startup.h"

#include <filesystem>
#include <system_error>

#include "app/BackupGenerations.h"
#include "app/IniFile.h"
#include "app/Interaction.h"
#include "app/Paths.h"
#include "app/ShellContext.h"
#include "app/ShellMessages.h"
#include "common/Messages.h"
#include "common/TextCase.h"
#include "common/TextFormat.h"
#include "platform/FileCopy.h"

namespace odolux {

namespace {

constexpr int kLastView = 7;
constexpr std::string_view kOpenSwitch = "/open:";

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The installation folder of an earlier generation, with a trailing "/", when it is installed.
std::optional<std::string> InstalledFolder(const Registry& registry, const char* profileKey) {
  const std::string path = registry.Read(profileKey, "Path");
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_directory(path, ec)) return std::nullopt;
  return WithTrailingSlash(path);
}

// Copies without overwriting; false when the target exists or the copy fails.
bool CopyNew(const std::string& from, const std::string& to) {
  return platform::CopyFileSafely(platform::SystemRecordFileSystem(), from, to,
                                  platform::CopyTarget::KeepExisting) ==
         platform::CopyResult::Copied;
}

// Takes over the recent files of the second generation. Returns the new first entry.
std::string TakeOverSecondGeneration(ShellContext& context, const std::string& folder) {
  // That generation names its section after the computer as it is, not after its safe name.
  const IniFile oldSettings(folder + "daten/data.ini");
  std::vector<std::string> listed;
  for (int i = 1; i <= 5; ++i) {
    listed.push_back(oldSettings.ReadString(context.computerName, "LastFile" + std::to_string(i)));
  }
  // Added from the oldest to the newest, so that the list keeps its order.
  for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
    std::string path = *it;
    if (path.empty()) continue;
    if (StartsWithIgnoreCase(path, folder)) {
      const std::string target = context.paths.DataPath(FileNamePart(path));
      if (!CopyNew(path, target)) continue;
      path = target;
    }
    if (IsFile(path)) context.recentFiles.Add(path, context.settings);
  }
  context.recentFiles.Save(context.settings);
  return context.recentFiles.First();
}

// Offers the last logbook of the first generation and converts it. Returns the converted path.
std::string TakeOverFirstGeneration(ShellContext& context, const std::string& folder,
                                    Interaction& ui) {
  const IniFile oldSettings(folder + "daten/global.ini");
  const std::string last = oldSettings.ReadString("GLOBAL", "lastfile");
  if (last.empty()) return {};
  const MessageContext messages{ui, context.localization};
  if (messages.Show(msg::kAskTakeOver, MB_OKCANCEL | MB_ICONINFORMATION, {last}) != IDOK) {
    return {};
  }
  std::string source = last;
  const std::string copy = context.paths.DataPath(FileNamePart(last));
  if (CopyNew(last, copy)) source = copy;  // else it is converted where it is
  const auto converted = ui.ConvertLegacyLogbook(source);
  if (!converted || converted->empty()) return {};
  context.settings.WriteInt(SettingsSection::Global, settings::kTakeOver, 1);
  return *converted;
}

}  // namespace

namespace {

// A desktop entry hands the file as an argument of its own ("%f"), which cannot stand inside a
// quoted "/open:". Such an argument is neither a switch nor an option of the toolkit ("-...")
// and names an existing file or a logbook by its extension.
bool IsPlainLogbookPath(std::string_view arg) {
  if (arg.empty() || arg.front() == '-' || StartsWithIgnoreCase(arg, kOpenSwitch) ||
      EqualsIgnoreCase(arg, "/version"))
    return false;
  const std::string extension = std::filesystem::path(arg).extension().string();
  if (EqualsIgnoreCase(extension, ".km2") || EqualsIgnoreCase(extension, ".km")) return true;
  return IsFile(std::string(arg));
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

}  // namespace

std::string CommandLineFromArgs(const std::vector<std::string>& args) {
  bool haveOpen = false;
  for (const auto& arg : args) haveOpen = haveOpen || StartsWithIgnoreCase(arg, kOpenSwitch);
  std::string line;
  for (const auto& arg : args) {
    if (!line.empty()) line += ' ';
    if (!haveOpen && IsPlainLogbookPath(arg)) {
      line += std::string(kOpenSwitch) + "\"" + AbsolutePath(arg) + "\"";
      haveOpen = true;
      continue;
    }
    const bool openSwitch = StartsWithIgnoreCase(arg, kOpenSwitch);
    const std::string_view value =
        std::string_view(arg).substr(openSwitch ? kOpenSwitch.size() : 0);
    if (openSwitch && value.find('"') == std::string_view::npos && !value.empty()) {
      line += arg.substr(0, kOpenSwitch.size()) + "\"" + std::string(value) + "\"";
    } else {
      line += arg;
    }
  }
  return line;
}

bool HasVersionSwitch(std::string_view commandLine) {
  // Only a switch of its own counts: on this platform paths are written with "/", and a
  // logbook in a folder such as "/home/u/versionen/" must still be opened.
  const std::string lower = FoldCase(commandLine);
  constexpr std::string_view kSwitch = "/version";
  const std::size_t openAt = lower.find(kOpenSwitch);
  for (std::size_t at = lower.find(kSwitch); at != std::string::npos;
       at = lower.find(kSwitch, at + 1)) {
    const bool startsToken = at == 0 || lower[at - 1] == ' ' || lower[at - 1] == '"';
    const std::size_t after = at + kSwitch.size();
    const bool endsToken = after == lower.size() || lower[after] == ' ' || lower[after] == '"';
    if (!startsToken || !endsToken) continue;
    // Inside a quoted "/open:" path it is part of the path.
    if (openAt != std::string::npos && at > openAt) {
      const std::size_t quote = lower.find('"', openAt);
      const std::size_t close = quote == std::string::npos ? quote : lower.find('"', quote + 1);
      if (quote != std::string::npos && at > quote && (close == std::string::npos || at < close)) {
        continue;
      }
    }
    return true;
  }
  return false;
}

std::string VersionOutput(const TextSource& texts) {
  return FormatText("Version %s", {texts.Text(msg::kTextVersion)});
}

std::string OpenPathFromCommandLine(std::string_view commandLine) {
  // Searched in a lower-case copy; the path itself keeps its letter case. ASCII folding keeps
  // the byte positions of both texts equal.
  std::string lower(commandLine);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const std::size_t at = lower.find(kOpenSwitch);
  if (at == std::string::npos) return {};
  std::size_t i = at + kOpenSwitch.size();
  while (i < commandLine.size() && (commandLine[i] == ' ' || commandLine[i] == '"')) ++i;
  std::size_t end = commandLine.find('"', i);
  if (end == std::string_view::npos) end = commandLine.size();
  std::string path(commandLine.substr(i, end - i));
  if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

std::string ChooseStartLogbook(ShellContext& context, std::string_view commandLine,
                               Interaction& ui) {
  // A relative "/open:" path is taken from the working directory at start, as a plain path
  // argument is, and kept absolute.
  std::string path = OpenPathFromCommandLine(commandLine);
  if (!path.empty()) path = AbsolutePath(path);
  context.recentFiles.Load(context.settings);
  if (path.empty()) path = context.recentFiles.First();

  const bool takenOver =
      context.settings.ReadInt(SettingsSection::Global, settings::kTakeOver) != 0;
  if (path.empty() && !takenOver && context.recentFiles.Empty()) {
    if (const auto folder = InstalledFolder(context.registry, kSecondGenerationProfileKey)) {
      path = TakeOverSecondGeneration(context, *folder);
    }
  }
  if (path.empty() && !takenOver) {
    if (const auto folder = InstalledFolder(context.registry, kFirstGenerationProfileKey)) {
      path = TakeOverFirstGeneration(context, *folder, ui);
    }
  }
  if (!takenOver) context.settings.WriteInt(SettingsSection::Global, settings::kTakeOver, 1);
  return path;
}

void FinishStartLogbook(ShellContext& context, const std::string& path, bool opened) {
  if (opened && !path.empty()) {
    context.recentFiles.Add(path, context.settings);
    context.currentLogbookPath = path;
  } else {
    context.currentLogbookPath.clear();
  }
}

int StartView(int lastChild, bool logbookOpen) {
  if (!logbookOpen) return 0;
  if (lastChild > kLastView) return kLastView;
  return lastChild < 0 ? 0 : lastChild;
}

void SaveOnMainWindowClose(ShellContext& context, bool showHelp, int lastChild) {
  ProgramSettings& s = context.settings;
  s.WriteInt(SettingsSection::Computer, settings::kShowHelp, showHelp ? 1 : 0);
  if (lastChild >= 0 && lastChild <= kLastView) {
    s.WriteInt(SettingsSection::Computer, settings::kLastChild, lastChild);
  }
  s.WriteInt(SettingsSection::Computer, settings::kTripPeriod, context.tripPeriod.Kind());
  s.WriteInt(SettingsSection::Computer, settings::kEvaluationPeriod,
             context.evaluationPeriod.Kind());
}

std::string BackupPathFor(const ShellContext& context, const std::string& logbookPath) {
  const std::string name =
      FormatText(context.localization.Text(msg::kTextBackupName), {FileNamePart(logbookPath)});
  // A translated pattern must not lead out of the backup folder.
  return context.paths.BackupPath(FileNamePart(name));
}

bool MakeExitBackup(const ShellContext& context, platform::RecordFileSystem& fs,
                    FileErrorReporter* reporter) {
  const std::string& logbook = context.currentLogbookPath;
  if (logbook.empty() || !IsFile(logbook)) return false;
  const std::string backup = BackupPathFor(context, logbook);
  if (SamePath(backup, logbook)) return false;
  std::error_code ec;
  std::filesystem::create_directories(context.paths.BackupFolder(), ec);
  auto report = [&](const std::string& target) {
    if (reporter) reporter->ReportFileError(fs.LastErrorText(), target);
  };
  // The same file under another spelling of its path is not copied onto itself either.
  platform::CopyResult copied = platform::CopyFileSafely(fs, logbook, backup);
  if (copied == platform::CopyResult::Failed) report(backup);
  // A logbook kept in the backup folder itself gets no generations of its own copies.
  if (copied != platform::CopyResult::SameFile &&
      !WriteGeneration(fs, context.paths.BackupFolder(), logbook, context.clock.Today())) {
    report(context.paths.BackupFolder());
  }
  return copied == platform::CopyResult::Copied;
}

}  // namespace odolux
