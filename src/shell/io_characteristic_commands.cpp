// The input-output characteristic command.
#include "shell/io_characteristic_commands.h"

#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "synthesis/ui/io_characteristic_dialog.h"
#include "widgets/nl_editor_form.h"

#include <QMdiArea>

namespace mivo {

// Registers a handler with the main form that opens the characteristic for the given editor inside
// the form's MDI area, and does nothing when the editor is null.
void InstallIoCharacteristicCommands(TMainForm& form) {
    form.InstallAnalysis(TMainForm::Analysis::IoCharacteristic, [&form](TMDIChild* editor) {
        if (editor) ShowIoCharacteristic(*editor, form.mdiArea());
    });
}

}  // namespace mivo
