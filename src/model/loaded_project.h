// A project read from a file together with the resolver that finds its macro bodies beside it.
#pragma once

#include "model/error_state.h"
#include "model/file_schema_resolver.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mivo {

// Macro bodies are looked up as it says, once its resolver is installed: the project itself under its own
// path, then body files, relative names read from the project's folder.
class LoadedProject {
public:
    // Reads `path` with its own resolver installed; nullptr when it cannot be read (the reader has shown
    // why).
    static std::unique_ptr<LoadedProject> Read(const std::string& path);
    ~LoadedProject();
    LoadedProject(const LoadedProject&) = delete;
    LoadedProject& operator=(const LoadedProject&) = delete;

    Schema& schema() { return *schema_; }
    FileSchemaResolver& resolver() { return resolver_; }

    // The first view point of `points` (indexes, 0 = A) that is not marked on the field.
    std::optional<int> FirstUnplaced(const std::vector<int>& points) const;
    // Shows only the view points of `points`, so that a run records just them; empty keeps them as they are.
    void ShowOnly(const std::vector<int>& points);

    // " (in the macro body FILE)" for a fault found inside a body read from a file; empty otherwise.
    std::string WhereIs(const ModelFault& fault) const;

private:
    explicit LoadedProject(const std::string& path);

    FileSchemaResolver resolver_;
    std::unique_ptr<Schema> schema_;
};

// Installs a resolver for its lifetime and then puts the previous one back.
class ScopedSchemaResolver {
public:
    explicit ScopedSchemaResolver(SchemaResolver& resolver);
    ~ScopedSchemaResolver();
    ScopedSchemaResolver(const ScopedSchemaResolver&) = delete;
    ScopedSchemaResolver& operator=(const ScopedSchemaResolver&) = delete;

private:
    SchemaResolver* previous_;
};

}  // namespace mivo
