#pragma once
// The statistics charts on paper, one landscape sheet each, through a print job: a line chart
// with its title above and its legend below, or a pie under its title with the legend list
// beside it.
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "toolkit/ChartData.h"
#include "toolkit/ReportLayout.h"

namespace odolux::ui {

class CPrintJob;

struct ChartPrintTexts {
  QString jobName;
  QString title;  // one line above the chart
  QString note;   // the unit of the values, small under the legend; may be empty
};

// Inside the fixed margins of the line charts. False when the dialog was cancelled or the
// printer failed.
bool PrintLineChart(CPrintJob& job, const Stat::LineChartData& chart, const ChartPrintTexts& texts);

// The legend is a report (rows of tab-separated markup cells in `legendStyle`), as the view's
// legend list shows it; set smaller when it is wider than its column. Inside the logbook's
// print margins.
bool PrintPieChart(CPrintJob& job, const Stat::ChartArray& slices,
                   const std::vector<std::string>& legendRows,
                   const toolkit::ReportStyle& legendStyle, const ChartPrintTexts& texts,
                   const std::array<int, 4>& marginsMm);

}  // namespace odolux::ui
