// Writing an output file through a temporary file in the same folder and a rename.
#pragma once

#include <fstream>
#include <string>

namespace tandor {

class OutputFile {
 public:
  explicit OutputFile(std::string target);
  ~OutputFile();  // an output that was not committed is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False when the temporary file could not be created.
  bool isOpen() const { return stream_.is_open(); }
  std::ostream& stream() { return stream_; }
  // Flushes, closes and renames the file over the target; false on any write failure.
  bool commit();
  // Drops what was written; the target stays as it was.
  void discard();

 private:
  std::string target_;
  std::string temporary_;
  std::ofstream stream_;
};

// Removes a previous output so that a failed run leaves no stale file behind.
void removeStaleOutput(const std::string& target);

}  // namespace tandor
