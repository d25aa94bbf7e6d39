// Macro bodies from the editor windows.
#include "shell/editor_schema_resolver.h"

#include "model/error_state.h"
#include "shell/logic/path_names.h"
#include "shell/logic/program_state.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"

namespace mivo {

// Supplies schemas by name from editor windows. The constructor puts this object in as the current
// resolver and keeps the one it replaced, which the destructor puts back, so nested resolvers must
// end in reverse order.
EditorSchemaResolver::EditorSchemaResolver(TMainForm& form) : form_(form), previous_(SetSchemaResolver(this)) {}

EditorSchemaResolver::~EditorSchemaResolver() { SetSchemaResolver(previous_); }

Schema* EditorSchemaResolver::FindOrOpenSchema(std::string_view name) {
    if (name.empty()) return nullptr;
    for (TMDIChild* editor : form_.editors())
        if (CaptionMatches(editor->caption().toStdString(), name)) return &editor->schema();
    // Clears an earlier fault, so that one found after the opening belongs to this attempt.
    errorCode = kNoError;
    TMDIChild* editor =
        form_.OpenPath(QString::fromStdString(CaptionFile(name, baseFolder)), TMainForm::OpenFor::MacroBody);
    if (!editor) {
        errorCode = kErrorMacroBodyNotFound;
        return nullptr;
    }
    // The requested name becomes the caption, which is what the loop above compares in later
    // lookups.
    editor->SetCaption(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    return &editor->schema();
}

}  // namespace mivo
