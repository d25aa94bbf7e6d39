// A resolver without windows: bodies are the schemas it was given or those it read from their files.
#pragma once

#include "model/schema_resolver.h"

#include <memory>
#include <vector>

namespace mivo {

class FileSchemaResolver : public SchemaResolver {
public:
    // Relative body names are read from `baseFolder` (empty: the working directory).
    explicit FileSchemaResolver(std::string baseFolder = {});
    ~FileSchemaResolver() override;

    // Makes `schema` findable under `caption` without a read, as an open editor window would be.
    void AddOpen(std::string caption, Schema& schema);

    // A body file is read once and kept; one that cannot be read, or is not a project file, yields
    // nothing with `errorCode` 14 and is not kept, so a later lookup tries the file again. Reading a
    // body leaves the page length `endTime` as it was.
    Schema* FindOrOpenSchema(std::string_view name) override;

    // The file a schema was read from by this resolver; empty for one given with AddOpen or unknown.
    std::string FileOf(const Schema* schema) const;

private:
    struct Open {
        std::string caption;
        Schema* schema;
        std::unique_ptr<Schema> read;  // set for bodies this resolver read itself
    };

    std::string PathOf(std::string_view name) const;

    std::string baseFolder_;
    std::vector<Open> open_;
};

}  // namespace mivo
