// The seam through which macro blocks find their bodies: among the open editor windows, then in files.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

class Schema;

class SchemaResolver {
public:
    virtual ~SchemaResolver() = default;

    // The schema a body name stands for: an empty name yields nothing; the first open schema whose
    // caption, compared without regard to letter case, begins the name yields that schema; otherwise the
    // file of that name is read. Nothing when the read fails (the reader has shown why and set
    // `errorCode` 14). The schema stays valid for as long as the resolver lives.
    virtual Schema* FindOrOpenSchema(std::string_view name) = 0;
};

// The resolver the macro blocks use; never empty. Until a front end installs its own, bodies are read
// from files, relative names against the working directory.
SchemaResolver& CurrentSchemaResolver();
// Installs `resolver` (nullptr restores the default one) and returns the previous one.
SchemaResolver* SetSchemaResolver(SchemaResolver* resolver);

// The lookup's test of an open schema: `caption` begins `name`, letter case aside.
bool CaptionMatches(std::string_view caption, std::string_view name);

// The path a body name keeps: only the file name when the file lies directly in `baseFolder`, else the
// whole path. File names are case-sensitive here, so the folder must match exactly.
std::string ShortenByBaseFolder(std::string_view path, std::string_view baseFolder);

}  // namespace mivo
