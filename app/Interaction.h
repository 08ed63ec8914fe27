#pragma once
// Everything the logic asks the user, as one interface made of small ones, each declared beside
// the logic that asks. The user interface implements it with message boxes and dialogs; tests
// script it.
#include "app/LogbookDocument.h"
#include "app/Startup.h"
#include "common/MessageService.h"
#include "data/DriverList.h"
#include "ledger/StandardTripDialogs.h"
#include "ledger/TripDialogs.h"
#include "toolkit/SaveFileChooser.h"

namespace odolux {

class Interaction : public MessageService,
                    public DocumentDialogs,
                    public TripDialogs,
                    public DriverDialogs,
                    public SaveFileChooser,
                    public StandardTripDialogs,
                    public StartupDialogs {};

}  // namespace odolux
