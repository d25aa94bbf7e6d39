// Writing an output file through a temporary file in the same folder and a rename.
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace tandor {
namespace {

mode_t currentUmask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
  std::vector<char> pattern(target_.begin(), target_.end());
  const char suffix[] = ".tmpXXXXXX";
  pattern.insert(pattern.end(), suffix, suffix + sizeof suffix);  // with the terminating zero
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return;
  // mkstemp creates the file private; give it the permissions of an ordinary new file.
  ::fchmod(fd, 0666 & ~currentUmask());
  ::close(fd);
  temporary_ = pattern.data();
  stream_.open(temporary_, std::ios::binary | std::ios::trunc);
  if (!stream_.is_open()) {
    std::remove(temporary_.c_str());
    temporary_.clear();
  }
}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::commit() {
  if (!stream_.is_open()) return false;
  stream_.flush();
  bool written = stream_.good();
  stream_.close();
  if (!written || stream_.fail() || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void OutputFile::discard() {
  if (stream_.is_open()) stream_.close();
  if (!temporary_.empty()) {
    std::remove(temporary_.c_str());
    temporary_.clear();
  }
}

void removeStaleOutput(const std::string& target) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) std::remove(target.c_str());
}

}  // namespace tandor
