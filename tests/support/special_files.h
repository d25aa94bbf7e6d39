// Test targets that are not regular files: a FIFO read by a thread, and a check that /dev/null is untouched.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace mivo::testing {

// A FIFO made at `path` whose bytes a thread collects. Its read end is open from the start, and a write end
// is held here until Received(): a writer neither blocks in open() nor races the thread, and one that never
// opens the FIFO gives an empty result instead of a test that hangs.
class FifoReader {
public:
    explicit FifoReader(std::string path) {
        if (::mkfifo(path.c_str(), 0600) != 0) return;
        const int input = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (input < 0) return;
        ::fcntl(input, F_SETFL, 0);  // blocking reads from here on
        held_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (held_ < 0) {
            ::close(input);
            return;
        }
        reader_ = std::thread([this, input] { Collect(input); });
    }
    ~FifoReader() { Received(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool Ready() const { return held_ >= 0; }
    // What the FIFO carried; call after the writer has closed it.
    const std::string& Received() {
        if (held_ >= 0) ::close(held_);
        held_ = -1;
        if (reader_.joinable()) reader_.join();
        return received_;
    }

private:
    void Collect(int input) {
        char chunk[4096];
        for (ssize_t got; (got = ::read(input, chunk, sizeof chunk)) != 0;) {
            if (got > 0) received_.append(chunk, static_cast<std::size_t>(got));
            else if (errno != EINTR) break;
        }
        ::close(input);
    }

    int held_ = -1;
    std::string received_;
    std::thread reader_;
};

// Records /dev/null as it is before a test writes to it. The tests run as root, where a writer that renames
// over its target would replace the machine's /dev/null: Intact() then fails loudly and says how to repair it.
class DevNullCheck {
public:
    DevNullCheck() {
        present_ = ::stat("/dev/null", &before_) == 0 && S_ISCHR(before_.st_mode);
        if (!present_) ADD_FAILURE() << "/dev/null is not a character device before the test";
    }
    bool Present() const { return present_; }
    ::testing::AssertionResult Intact() const {
        struct stat now {};
        if (::stat("/dev/null", &now) == 0 && S_ISCHR(now.st_mode) && now.st_rdev == before_.st_rdev &&
            now.st_ino == before_.st_ino)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "/dev/null WAS REPLACED; restore it as root with: rm -f /dev/null && mknod -m 666 /dev/null c 1 3";
    }

private:
    struct stat before_ {};
    bool present_ = false;
};

}  // namespace mivo::testing
