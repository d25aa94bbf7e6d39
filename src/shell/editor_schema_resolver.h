// Finds macro bodies for the compiler among the open editor windows, or opens them in a new one.
#pragma once

#include "model/schema_resolver.h"

namespace mivo {

class TMainForm;

class EditorSchemaResolver : public SchemaResolver {
public:
    // Installs itself as the program's resolver for as long as it lives.
    explicit EditorSchemaResolver(TMainForm& form);
    ~EditorSchemaResolver() override;

    // The first editor whose caption begins the name (letter case aside); otherwise a new editor
    // captioned with the name reads the file. A file that cannot be read closes that editor again, so
    // that no empty schema is later taken for the body.
    Schema* FindOrOpenSchema(std::string_view name) override;

private:
    TMainForm& form_;
    SchemaResolver* previous_;
};

}  // namespace mivo
