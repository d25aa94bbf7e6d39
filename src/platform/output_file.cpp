// Output files on POSIX: a replacement beside a regular target renamed over it, or the device or pipe itself.
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>

namespace mivo {
namespace {

constexpr int kMaxLinks = 40;  // the kernel's own limit on a chain of symbolic links

// The name a chain of symbolic links starting at `path` ends in (it need not exist); nothing for a loop.
std::optional<std::string> FinalName(std::string path) {
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) == target.size()) return std::nullopt;
        target.resize(static_cast<std::size_t>(length));
        const std::filesystem::path link(path);
        path = target.front() == '/' || !link.has_parent_path() ? target : (link.parent_path() / target).string();
    }
    return std::nullopt;
}

// A new file beside `target` under a name no one else uses. The kernel applies the umask to 0666, which
// gives a new document its usual mode without reading the process-wide mask.
int CreateBeside(const std::string& target, std::string& temporary) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(serial++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;  // a leftover of a dead process with our number is skipped
    }
    temporary.clear();
    return -1;
}

// A rename never lands on a device or pipe, even one put there while the replacement was written.
bool MayReplace(const std::string& target) {
    struct stat info {};
    return ::lstat(target.c_str(), &info) != 0 ? errno == ENOENT : S_ISREG(info.st_mode);
}

// Makes the rename durable; the file is already in place, so a failure here is not reported.
void SyncFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool DescriptorBuffer::Flush() {
    const char* data = pbase();
    std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    while (!failed_ && size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failed_ = true;
        } else {
            data += written;
            size -= static_cast<std::size_t>(written);
        }
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return !failed_;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type ch) {
    if (!Flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

OutputFile::OutputFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // No O_CREAT and no O_TRUNC: a device or pipe is written as it is, and nothing new is made here.
        fd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || S_ISREG(info.st_mode))) Close();  // replaced meanwhile
    } else if (const std::optional<std::string> final = FinalName(path); final && MayReplace(*final)) {
        struct stat previous {};
        const bool replaces = ::stat(final->c_str(), &previous) == 0;
        fd_ = CreateBeside(*final, temporary_);
        target_ = *final;
        if (fd_ >= 0 && replaces && ::fchmod(fd_, previous.st_mode & 07777) != 0) Discard();
    }
    buffer_.Attach(fd_);
    if (fd_ < 0) stream_.setstate(std::ios::badbit);
}

bool OutputFile::Close() {
    const int fd = fd_;
    fd_ = -1;
    buffer_.Attach(-1);
    return ::close(fd) == 0;  // a full disk may only show here
}

bool OutputFile::Commit() {
    if (fd_ < 0) return false;
    bool written = buffer_.Flush() && stream_.good();
    // A device or pipe has nothing to sync; a replacement must be on disk before it is renamed.
    if (!temporary_.empty()) written = written && ::fsync(fd_) == 0;
    written = Close() && written;
    if (temporary_.empty()) return written;
    if (written && MayReplace(target_) && ::rename(temporary_.c_str(), target_.c_str()) == 0) {
        temporary_.clear();
        SyncFolderOf(target_);
        return true;
    }
    Discard();
    return false;
}

void OutputFile::Discard() {
    if (fd_ >= 0) Close();
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool WriteOutputFile(const std::string& path, std::string_view text) {
    OutputFile file(path);
    file.Stream().write(text.data(), static_cast<std::streamsize>(text.size()));
    return file.Commit();
}

bool WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace mivo
