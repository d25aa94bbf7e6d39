// Reading source and include files line by line, and telling files apart by identity.
#include "source_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tandor {
namespace {

// Buffered reading of a file descriptor, split at LF.
class FileLineSource : public LineSource {
public:
    explicit FileLineSource(int fd) : fd_(fd), buffer_(kBufferSize) {}
    ~FileLineSource() override { ::close(fd_); }
    FileLineSource(const FileLineSource&) = delete;
    FileLineSource& operator=(const FileLineSource&) = delete;

    bool readFailed() const override { return failed_; }

    bool readLine(std::string& line) override {
        line.clear();
        bool readAnything = false;
        for (;;) {
            if (begin_ == end_ && !refill()) {
                if (readAnything) trimLine(line);
                return readAnything;
            }
            readAnything = true;
            auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(begin_);
            auto last = buffer_.begin() + static_cast<std::ptrdiff_t>(end_);
            auto newline = std::find(first, last, '\n');
            // Keep at most a little more than a line's worth: the rest of a very long line is dropped.
            std::size_t room = line.size() < kMaxLineLength + 1 ? kMaxLineLength + 1 - line.size() : 0;
            std::size_t chunk = static_cast<std::size_t>(newline - first);
            line.append(first, first + static_cast<std::ptrdiff_t>(std::min(chunk, room)));
            if (newline != last) {
                begin_ += chunk + 1;
                trimLine(line);
                return true;
            }
            begin_ = end_;
        }
    }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;

    bool refill() {
        ssize_t count;
        do {
            count = ::read(fd_, buffer_.data(), buffer_.size());
        } while (count < 0 && errno == EINTR);
        if (count < 0) failed_ = true;
        if (count <= 0) return false;
        begin_ = 0;
        end_ = static_cast<std::size_t>(count);
        return true;
    }

    int fd_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool failed_ = false;
};

}  // namespace

void trimLine(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
}

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

std::unique_ptr<LineSource> FileSourceOpener::open(const std::string& name) {
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info {};
    // Only regular files: a directory, a FIFO or a device is no source.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    opened_.push_back({static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)});
    return std::make_unique<FileLineSource>(fd);
}

}  // namespace tandor
