#pragma once
// Everything the logic asks the user, as one interface made of small ones. The user interface
// implements it with message boxes and dialogs; tests script it.
#include "data/DriverList.h"
#include "app/LogbookDocument.h"
#include "ledger/TripDialogs.h"
#include "common/MessageService.h"
#include "toolkit/SaveFileChooser.h"

namespace odolux {

class Interaction : public MessageService,
                    public DocumentDialogs,
                    public TripDialogs,
                    public DriverDialogs,
                    public SaveFileChooser {};

}  // namespace odolux
