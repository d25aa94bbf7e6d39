// The program-wide body resolver, the caption rule of the lookup and path shortening.
#include "model/schema_resolver.h"

#include "model/file_schema_resolver.h"
#include "model/upper_case.h"

namespace mivo {
namespace {

// Null means that the default resolver is in use.
SchemaResolver* currentResolver = nullptr;

SchemaResolver& DefaultResolver() {
    // Built on first use and kept to the program's end.
    static FileSchemaResolver resolver;
    return resolver;
}

}  // namespace

SchemaResolver& CurrentSchemaResolver() { return currentResolver ? *currentResolver : DefaultResolver(); }

SchemaResolver* SetSchemaResolver(SchemaResolver* resolver) {
    // Never null, so a caller can hand it back later to restore what was in force.
    SchemaResolver* previous = currentResolver ? currentResolver : &DefaultResolver();
    currentResolver = resolver;
    return previous;
}

// A prefix test: caption "Pump" matches "pump.mv" but also "PUMP2.mv", and an empty caption
// matches every name.
bool CaptionMatches(std::string_view caption, std::string_view name) {
    return UpperCase(name).starts_with(UpperCase(caption));
}

std::string ShortenByBaseFolder(std::string_view path, std::string_view baseFolder) {
    if (baseFolder.empty()) return std::string(path);
    std::string folder(baseFolder);
    // The closing slash keeps folder "/work/a" from matching "/work/ab/x.mv".
    if (folder.back() != '/') folder += '/';
    if (!path.starts_with(folder)) return std::string(path);
    const std::string_view rest = path.substr(folder.size());
    // A further slash means a subfolder: with base "/work", "/work/x.mv" becomes "x.mv" while
    // "/work/sub/x.mv" stays whole.
    if (rest.empty() || rest.find('/') != std::string_view::npos) return std::string(path);
    return std::string(rest);
}

}  // namespace mivo
