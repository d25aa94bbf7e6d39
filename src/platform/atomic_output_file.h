// An output file written under a temporary name and renamed over its target only when complete.
#pragma once

#include <fstream>
#include <string>

namespace mivo {

class AtomicOutputFile {
public:
    explicit AtomicOutputFile(std::string path);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    bool is_open() const { return stream_.is_open(); }
    std::ostream& stream() { return stream_; }
    // Flushes, closes and renames over the target; false when any of it failed.
    bool Commit();

private:
    std::string path_;
    std::string temporary_;
    std::ofstream stream_;
    bool committed_ = false;
};

}  // namespace mivo
