// Reading source and include files line by line, and telling files apart by identity.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tandor {

// A file's device and inode: two names that reach the same file compare equal.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of an existing file behind the name (symbolic links followed), if any.
std::optional<FileIdentity> identityOf(const std::string& path);

class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line without its line end (LF or CR LF), cut to 255 bytes; false at the end
    // or when reading failed.
    virtual bool readLine(std::string& line) = 0;
    // True when reading stopped on an error rather than at the end of the file.
    virtual bool readFailed() const { return false; }
};

class SourceOpener {
public:
    virtual ~SourceOpener() = default;
    // The named file opened for reading, or nullptr when it cannot be opened.
    virtual std::unique_ptr<LineSource> open(const std::string& name) = 0;
};

inline constexpr std::size_t kMaxLineLength = 255;

// Opens regular files of the file system under the names as written and remembers the
// identity of every file it opened.
class FileSourceOpener : public SourceOpener {
public:
    std::unique_ptr<LineSource> open(const std::string& name) override;
    const std::vector<FileIdentity>& openedFiles() const { return opened_; }

private:
    std::vector<FileIdentity> opened_;
};

// Cuts a line read from a source to what the assembler keeps: no CR before the LF, at most
// 255 bytes.
void trimLine(std::string& line);

}  // namespace tandor
