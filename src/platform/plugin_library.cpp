// Opening plug-in libraries with dlopen, finding entry points with dlsym, closing with dlclose.
#include "platform/plugin_library.h"

#include <dlfcn.h>

namespace mivo {

PluginLibrary& PluginLibrary::operator=(PluginLibrary&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

bool PluginLibrary::Open(const std::string& path, std::string* error) {
    Close();
    // dlopen searches LD_LIBRARY_PATH and the system folders for a bare name; a name with a slash is a
    // path. An embedded NUL would make it open a different file than the one named.
    if (path.find('/') == std::string::npos || path.find('\0') != std::string::npos) {
        if (error) *error = "not a path: " + path;
        return false;
    }
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_ && error) {
        const char* reason = ::dlerror();
        *error = reason ? reason : "cannot be loaded";
    }
    return handle_ != nullptr;
}

void PluginLibrary::Close() {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
}

void* PluginLibrary::Symbol(const char* name) const { return handle_ ? ::dlsym(handle_, name) : nullptr; }

}  // namespace mivo
