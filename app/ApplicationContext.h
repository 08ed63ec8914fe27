#pragma once
// Everything the program holds once per run: the shell's state (folders, settings, translation,
// periods) and the open logbook with its record files and lists. Tests build as many isolated
// contexts as they need.
#include "app/Evaluations.h"
#include "app/FileSearch.h"
#include "app/Interaction.h"
#include "app/LegacyConversion.h"
#include "app/LogbookDocument.h"
#include "app/ShellContext.h"
#include "data/FileErrorReporter.h"
#include "data/OptionTable.h"
#include "data/RecordFiles.h"
#include "ledger/TripCommands.h"
#include "output/ListPrintout.h"
#include "output/PreviewModel.h"
#include "output/PrintDocument.h"

namespace odolux {

class ApplicationContext {
 public:
  ApplicationContext(const ShellEnvironment& environment, Interaction& interaction,
                     platform::RecordFileSystem& fileSystem = platform::SystemRecordFileSystem());
  ApplicationContext(const ApplicationContext&) = delete;
  ApplicationContext& operator=(const ApplicationContext&) = delete;

  // Where file errors of all three record files go (the user interface shows them).
  void SetFileErrorReporter(FileErrorReporter* reporter) { files.SetErrorReporter(reporter); }

  MessageContext Messages() const { return document.Messages(); }
  // The trip commands on the open logbook, and what they work with.
  TripCommands Trips();
  TripCommands::Context TripContext();
  // What converting an older text logbook works with.
  LegacyConversionContext LegacyConversion();

  Interaction& interaction;
  ShellContext shell;
  // The print view's orientation, page and zoom, and the rule colour of the list printouts
  // (reset whenever a logbook is opened, set by the print options dialog).
  PrintViewState printView;
  toolkit::Colorref listRuleColour = kListRuleColourAtOpen;
  RecordFiles files;     // LogbookFile, OptionPeekFile, DestinationImportFile
  COptionTable options;  // the options of the open logbook
  LogbookDocument document;
  FileSearch fileSearch;  // the logbook file search; its results are kept for the run
  // Year, tabs and filters of the evaluation views, kept for the run.
  EvaluationChoices evaluations;
  // The two print documents, upright and lying A4; every print command refills both.
  CPrintDocument printPortrait;
  CPrintDocument printLandscape;

 private:
  // The trip commands reach the standard trips of the open logbook through this.
  class StandardTripsOfDocument : public StandardTripHooks {
   public:
    explicit StandardTripsOfDocument(LogbookDocument& document) : m_document(document) {}
    void LearnTrip(const CFahrt& trip) override { m_document.standardTrips.LearnTrip(trip); }
    bool PropagateSymbol(const Place& destination, int symbol) override {
      return m_document.standardTrips.PropagateSymbol(destination, symbol);
    }

   private:
    LogbookDocument& m_document;
  } m_standardTripHooks{document};
};

}  // namespace odolux
