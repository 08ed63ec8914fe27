#pragma once
// Everything the logic asks the user, as one interface made of small ones. The user interface
// implements it with message boxes and dialogs; tests script it.
#include "data/DriverList.h"
#include "data/LogbookDocument.h"
#include "ledger/TripDialogs.h"
#include "toolkit/MessageService.h"

namespace odolux {

class Interaction : public toolkit::MessageService,
                    public DocumentDialogs,
                    public TripDialogs,
                    public DriverDialogs {};

}  // namespace odolux
