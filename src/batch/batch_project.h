// A project read for one mivo-batch command, with the resolver that finds its macro bodies beside it.
#pragma once

#include "model/error_state.h"
#include "model/file_schema_resolver.h"

#include <memory>
#include <string>

namespace mivo::batch {

// While it lives, macro bodies are looked up as it says: the project itself under its own path, then
// body files, relative names read from the project's folder.
class BatchProject {
public:
    // Reads `path`; nullptr when it cannot be read (the reader has shown why).
    static std::unique_ptr<BatchProject> Read(const std::string& path);
    ~BatchProject();
    BatchProject(const BatchProject&) = delete;
    BatchProject& operator=(const BatchProject&) = delete;

    Schema& schema() { return *schema_; }

    // " (in the macro body FILE)" for a fault found inside a body read from a file; empty otherwise.
    std::string WhereIs(const ModelFault& fault) const;

private:
    explicit BatchProject(const std::string& path);

    FileSchemaResolver resolver_;
    std::unique_ptr<Schema> schema_;
    SchemaResolver* previous_;
};

}  // namespace mivo::batch
