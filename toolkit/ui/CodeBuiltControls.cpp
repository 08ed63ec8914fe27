/*
 * Translates German texts written in code through the program's text source, or returns them
 * unchanged.
 */
#include "toolkit/ui/CodeBuiltControls.h"

#include "common/TextSource.h"
#include "toolkit/ui/CNewDialog.h"

namespace odolux::ui {

QString Tr(const char* german) {
  const odolux::TextSource* texts = CNewDialog::ProgramTextSource();
  return texts ? Q(texts->Translate(german)) : QString::fromUtf8(german);
}

}  // namespace odolux::ui
