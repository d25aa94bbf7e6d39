// The temporary file is made beside the target, then reopened as a stream.
#include "platform/atomic_output_file.h"

#include "platform/file_io.h"

#include <cstdio>
#include <unistd.h>

namespace mivo {

// Creates an empty temporary file beside the target, takes output through a stream and renames it
// over the target in Commit. A temporary that was never renamed is removed by the destructor.
AtomicOutputFile::AtomicOutputFile(std::string path) : path_(std::move(path)) {
    const int fd = CreateTemporaryBeside(path_, temporary_);
    if (fd < 0) return;
    ::close(fd);
    stream_.open(temporary_, std::ios::binary | std::ios::trunc);
}

AtomicOutputFile::~AtomicOutputFile() {
    if (!committed_ && !temporary_.empty()) {
        stream_.close();
        std::remove(temporary_.c_str());
    }
}

bool AtomicOutputFile::Commit() {
    if (!stream_.is_open()) return false;
    stream_.flush();
    const bool written = stream_.good();
    stream_.close();
    // Closing can be what reveals a failed write, so the stream is tested again before the rename.
    if (!written || stream_.fail() || std::rename(temporary_.c_str(), path_.c_str()) != 0) return false;
    committed_ = true;
    return true;
}

}  // namespace mivo
