// Finding the file of a help topic.
#include "widgets/logic/help_topics.h"

#include <filesystem>

namespace mivo {
namespace {

// Tries one file name in the folders in order, and HelpTopicFile runs that search twice. A context
// page in the last folder therefore wins over an index.html in the first.
std::string FirstExisting(const std::string& name, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        std::error_code error;
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        // With the error argument a path that cannot be examined counts as not found instead of
        // throwing.
        if (std::filesystem::is_regular_file(path, error)) return path.string();
    }
    return {};
}

}  // namespace

std::string HelpTopicFile(int context, const std::vector<std::string>& folders) {
    if (std::string topic = FirstExisting(std::to_string(context) + ".html", folders); !topic.empty()) return topic;
    return FirstExisting("index.html", folders);
}

}  // namespace mivo
