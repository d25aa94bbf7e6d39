// A shared library opened by path for its entry points: the owner of one dlopen handle.
#pragma once

#include <string>

namespace mivo {

class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary() { Close(); }
    PluginLibrary(PluginLibrary&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    PluginLibrary& operator=(PluginLibrary&& other) noexcept;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Opens the file at `path`, resolving all its symbols at once and keeping them out of the global
    // scope. Only a path containing '/' is accepted, so the loader's search path is never consulted.
    // On failure returns false and `error` (when given) holds the reason.
    bool Open(const std::string& path, std::string* error = nullptr);
    // Drops the handle; the loader unmaps the file when no one else holds it.
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    // The address the library exports under `name`, or nullptr.
    void* Symbol(const char* name) const;

private:
    void* handle_ = nullptr;
};

}  // namespace mivo
