// Finding macro bodies among given schemas and in project files.
#include "model/file_schema_resolver.h"

#include "model/error_state.h"
#include "model/project_file.h"
#include "model/schema.h"

#include <filesystem>

namespace mivo {

FileSchemaResolver::FileSchemaResolver(std::string baseFolder) : baseFolder_(std::move(baseFolder)) {}

FileSchemaResolver::~FileSchemaResolver() = default;

void FileSchemaResolver::AddOpen(std::string caption, Schema& schema) {
    open_.push_back({std::move(caption), &schema, nullptr});
}

std::string FileSchemaResolver::PathOf(std::string_view name) const {
    const std::filesystem::path path(name);
    if (path.is_absolute() || baseFolder_.empty()) return path.lexically_normal().string();
    return (std::filesystem::path(baseFolder_) / path).lexically_normal().string();
}

Schema* FileSchemaResolver::FindOrOpenSchema(std::string_view name) {
    if (name.empty()) return nullptr;
    const std::string path = PathOf(name);
    for (const Open& open : open_)
        if (CaptionMatches(open.caption, name) || CaptionMatches(open.caption, path)) return open.schema;

    auto schema = NewSchema();
    errorCode = kNoError;
    // A body's file must not change the page length of the study: the read's is not adopted.
    if (ReadProjectFile(*schema, path) != ProjectRead::Ok) {
        errorCode = kErrorMacroBodyNotFound;  // a foreign file is as missing as an unreadable one
        return nullptr;
    }
    Schema* found = schema.get();
    open_.push_back({path, found, std::move(schema)});
    return found;
}

std::string FileSchemaResolver::FileOf(const Schema* schema) const {
    for (const Open& open : open_)
        if (open.schema == schema && open.read) return open.caption;
    return {};
}

}  // namespace mivo
