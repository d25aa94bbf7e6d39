// The one writer of every file the programs write: regular files replaced atomically, devices and pipes in place.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>

namespace mivo {

// A stream buffer that writes to a file descriptor it does not own; a failed write sticks.
class DescriptorBuffer : public std::streambuf {
public:
    DescriptorBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    void Attach(int fd) { fd_ = fd; }
    // Writes what is buffered; false once any write has failed.
    bool Flush();

protected:
    int_type overflow(int_type ch) override;
    int sync() override { return Flush() ? 0 : -1; }

private:
    int fd_ = -1;
    bool failed_ = false;
    std::array<char, 65536> buffer_;
};

// Where the bytes go is chosen when the file is opened:
// - a regular file, or a name that does not exist yet: a new file beside it (the mode of the file it
//   replaces, or the usual mode of a new document), synced and renamed over it by Commit; until then the
//   old file stays as it was. A symbolic link is followed and the file it names is replaced, not the link.
// - an existing file that is not regular (a device such as /dev/null, a FIFO, a link to one of them): opened
//   and written in place, never replaced; what was written stays written even without Commit.
class OutputFile {
public:
    explicit OutputFile(const std::string& path);
    ~OutputFile() { Discard(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False when the target cannot be written at all (Commit then fails too).
    bool IsOpen() const { return fd_ >= 0; }
    std::ostream& Stream() { return stream_; }
    // Flushes, syncs and closes, then renames a replacement over its target; false when any of it failed,
    // and then the old file is left as it was.
    [[nodiscard]] bool Commit();
    // Drops a replacement not yet committed; the target stays as it was.
    void Discard();

private:
    bool Close();

    std::string target_;     // the file renamed over; empty when written in place
    std::string temporary_;  // the replacement being written
    int fd_ = -1;
    DescriptorBuffer buffer_;
    std::ostream stream_{&buffer_};
};

// The whole of `bytes` (or `text`) written to `path` through an OutputFile; false on any failure.
[[nodiscard]] bool WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes);
[[nodiscard]] bool WriteOutputFile(const std::string& path, std::string_view text);

}  // namespace mivo
