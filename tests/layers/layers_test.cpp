// The folders form layers: an include never points to a higher layer, the logic outside ui/
// folders stays free of the Qt GUI modules, and no two files include each other in a cycle.
//
//   platform  →  common  →  toolkit  →  data  →  ledger, costs  →  app, output  →  ui folders
//
// ledger and costs share a floor and may include each other, app and output too; the cycle
// check keeps such pairs honest at the level of files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = ODOLUX_SOURCE_DIR;

// The layer of a source file by its folder; -1 for files outside the layered folders.
int LayerOf(const std::string& rel) {
  const std::string top = rel.substr(0, rel.find('/'));
  if (rel.find("/ui/") != std::string::npos) return top == "toolkit" ? 6 : 7;
  static const std::map<std::string, int> layers = {{"platform", 0}, {"common", 1}, {"toolkit", 2},
                                                    {"data", 3},     {"ledger", 4}, {"costs", 4},
                                                    {"app", 5},      {"output", 5}};
  const auto it = layers.find(top);
  return it == layers.end() ? -1 : it->second;
}

struct Include {
  std::string target;
  bool quoted = false;
  int line = 0;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  int line = 0;
  std::smatch m;
  while (std::getline(in, text)) {
    ++line;
    if (std::regex_search(text, m, pattern)) out.push_back({m[2], m[1] == "\"", line});
  }
  return out;
}

std::vector<std::string> LayeredSources() {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(kSourceDir)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string rel = entry.path().lexically_relative(kSourceDir).generic_string();
    if (LayerOf(rel) >= 0) out.push_back(rel);
  }
  return out;
}

// Header names of the Qt modules that need a screen (QtGui, QtWidgets, QtPrintSupport).
std::set<std::string> ScreenQtHeaders() {
  std::set<std::string> names;
  for (const char* module : {"QtGui", "QtWidgets", "QtPrintSupport"}) {
    const fs::path dir = fs::path(ODOLUX_QT_INCLUDE_DIR) / module;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      names.insert(entry.path().filename().string());
      names.insert(std::string(module) + "/" + entry.path().filename().string());
    }
  }
  return names;
}

TEST(Layers, NoIncludePointsUpward) {
  const auto sources = LayeredSources();
  ASSERT_GT(sources.size(), 50u);
  std::vector<std::string> faults;
  for (const auto& rel : sources) {
    for (const auto& inc : IncludesOf(kSourceDir / rel)) {
      if (!inc.quoted) continue;
      const int target = LayerOf(inc.target);
      if (target > LayerOf(rel))
        faults.push_back(rel + ":" + std::to_string(inc.line) + " includes " + inc.target);
    }
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST(Layers, LogicOutsideUiFoldersUsesNoScreenModules) {
  const auto screen = ScreenQtHeaders();
  ASSERT_TRUE(screen.count("QWidget") && screen.count("QImage"))
      << "Qt headers not found under " << ODOLUX_QT_INCLUDE_DIR;
  std::vector<std::string> faults;
  for (const auto& rel : LayeredSources()) {
    if (rel.find("/ui/") != std::string::npos) continue;
    for (const auto& inc : IncludesOf(kSourceDir / rel))
      if (!inc.quoted && screen.count(inc.target))
        faults.push_back(rel + ":" + std::to_string(inc.line) + " includes <" + inc.target + ">");
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST(Layers, NoIncludeCycles) {
  std::map<std::string, std::vector<std::string>> graph;
  for (const auto& rel : LayeredSources())
    for (const auto& inc : IncludesOf(kSourceDir / rel))
      if (inc.quoted && LayerOf(inc.target) >= 0) graph[rel].push_back(inc.target);

  std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
  std::vector<std::string> path;
  std::vector<std::string> cycles;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    for (const auto& next : graph[node]) {
      if (state[next] == 1) {
        std::string cycle;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
          cycle += *it + " → ";
        cycles.push_back(cycle + next);
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[node] = 2;
  };
  for (const auto& [node, edges] : graph)
    if (state[node] == 0) visit(node);
  EXPECT_TRUE(cycles.empty()) << ::testing::PrintToString(cycles);
}

// The layer rule itself: a file in a lower folder pointing up is caught.
TEST(Layers, RanksFollowTheOrder) {
  EXPECT_LT(LayerOf("platform/X.h"), LayerOf("common/X.h"));
  EXPECT_LT(LayerOf("common/X.h"), LayerOf("toolkit/X.h"));
  EXPECT_LT(LayerOf("toolkit/X.h"), LayerOf("data/X.h"));
  EXPECT_LT(LayerOf("data/X.h"), LayerOf("ledger/X.h"));
  EXPECT_EQ(LayerOf("ledger/X.h"), LayerOf("costs/X.h"));
  EXPECT_LT(LayerOf("costs/X.h"), LayerOf("app/X.h"));
  EXPECT_LT(LayerOf("output/X.h"), LayerOf("toolkit/ui/X.h"));
  EXPECT_LT(LayerOf("toolkit/ui/X.h"), LayerOf("app/ui/X.h"));
  EXPECT_EQ(LayerOf("bench/X.h"), -1);
}

}  // namespace
