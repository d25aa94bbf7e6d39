// One run of the assembler from the command line to the written image and listing.
#include "driver.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "assembler.h"
#include "command_line.h"
#include "error_codes.h"
#include "platform/output_file.h"
#include "source_files.h"
#include "text_format.h"

namespace tandor {
namespace {

// Carries one assembly through from the arguments to the exit status: it opens the main source,
// checks the output names, runs both passes and writes the results. The output names are checked
// twice, before pass 1 and after it. The listing is filled during pass 2 and settled before the
// image is written. When a pass fails, an earlier image is removed, except when pass 1 could not
// open the source.
constexpr const char* kUsage[] = {
    "Формат обращения:",
    "  Tandor <tdr-файл> [<bin-файл>] [<lst-файл>] [/L]",
    "где:",
    "  <tdr-файл> - исходный текст.",
    "  <bin-файл> - файл, в который генерируется код.",
    "               (По умалчанию его имя совпадает с asm-файлом,",
    "               но файл имеет расширение bin).",
    "  <lst-файл> - файл, в который создавать листинг.",
    "               (По умалчанию его имя совпадает с asm-файлом,",
    "               но файл имеет расширение lst). Используя этот",
    "               параметр, использование ключа /L необязательно.",
    "  /L         - ключ разрешает генерировать файл листинга",
};

// An output without an identity matches nothing and so passes this test.
bool isOneOf(const std::optional<FileIdentity>& identity, const std::vector<FileIdentity>& files) {
    if (!identity) return false;
    for (const FileIdentity& file : files) {
        if (file == *identity) return true;
    }
    return false;
}

// Identities decide when both names have one. Otherwise the normalised paths are compared, so
// "/tmp/x/../a.lst" and "/tmp/a.lst" count as one file even if it does not exist yet. If a path
// cannot be resolved, the names are compared as written.
bool sameFile(const std::string& a, const std::string& b) {
    std::optional<FileIdentity> ia = identityOf(a);
    std::optional<FileIdentity> ib = identityOf(b);
    if (ia && ib) return *ia == *ib;
    std::error_code error;
    auto ca = std::filesystem::weakly_canonical(a, error);
    if (error) return a == b;
    auto cb = std::filesystem::weakly_canonical(b, error);
    if (error) return a == b;
    return ca == cb;
}

// Refuses outputs that would replace a file read by the assembly, or each other.
bool outputsAreSafe(const CommandLine& command, const FileSourceOpener& opener, std::ostream& console) {
    for (const std::string* output : {&command.binName, &command.listingName}) {
        // The listing name is filled in even when no listing is wanted, so it must be skipped
        // here.
        if (output == &command.listingName && !command.listing) continue;
        if (isOneOf(identityOf(*output), opener.openedFiles())) {
            console << "Файл \"" << *output << "\" является исходным, запись в него запрещена!\n";
            return false;
        }
    }
    if (command.listing && sameFile(command.binName, command.listingName)) {
        console << "Bin-файл и файл листинга совпадают: \"" << command.binName << "\"!\n";
        return false;
    }
    return true;
}

// A line number and message are printed only for an error code; the other two kinds are tested
// first because their `error` has no text to show.
void reportFailure(const AssemblyFailure& failure, std::ostream& console) {
    if (failure.sourceMissing) {
        console << "Файл \"" << failure.fileName << "\" не найден!\n";
    } else if (failure.runtimeFault != 0) {
        console << "Runtime error " << decimal(static_cast<uint32_t>(failure.runtimeFault)) << '\n';
    } else {
        console << "Ошибка в строке " << decimal(failure.line) << " файла " << failure.fileName << '\n';
        console << errorMessage(failure.error) << '\n';
    }
}

// Removes a previous image so that a failed run leaves no stale file behind; a device or pipe stays.
void removeStaleOutput(const std::string& target) {
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link is not a regular file here and stays in
    // place.
    if (::lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) std::remove(target.c_str());
}

// An error code does not become the exit status: code 4 still exits with 1.
int exitStatusOf(const AssemblyFailure& failure) {
    return failure.runtimeFault != 0 ? failure.runtimeFault : kExitFailure;
}

}  // namespace

int runTandor(const std::vector<std::string>& arguments, std::ostream& console) {
    console << "Ассемблер Tandor (DEC).\n\n";
    CommandLine command = parseCommandLine(arguments);
    if (!command.valid) {
        for (const char* line : kUsage) console << line << '\n';
        return kExitUsage;
    }

    FileSourceOpener opener;
    // This reports a missing source before any pass is announced, and it must come before the
    // first check against the opener's files.
    if (!opener.open(command.sourceName)) {
        console << "Файл \"" << command.sourceName << "\" не найден!\n";
        return kExitFailure;
    }
    if (!outputsAreSafe(command, opener, console)) return kExitFailure;

    Assembler assembler(opener, command.sourceName);
    console << "Проход 1\n";
    if (!assembler.runPass1()) {
        reportFailure(assembler.failure(), console);
        // With a missing source the earlier image is left alone, as in the early return above.
        if (!assembler.failure().sourceMissing) removeStaleOutput(command.binName);
        return exitStatusOf(assembler.failure());
    }
    // Included files are known to the opener only once pass 1 has read them, so the names are
    // checked again before any output is opened.
    if (!outputsAreSafe(command, opener, console)) return kExitFailure;

    std::optional<mivo::OutputFile> listing;
    if (command.listing) {
        // The listing is opened only after pass 1 has succeeded, so a failure in that pass does
        // not touch an existing one.
        listing.emplace(command.listingName);
        if (!listing->IsOpen()) {
            console << "I/O - ошибка.\n";
            removeStaleOutput(command.binName);
            return kExitFailure;
        }
    }
    console << "Проход 2\n";
    bool assembled = assembler.runPass2(listing ? &listing->Stream() : nullptr);
    // The listing written up to an error stays; a run-time fault writes nothing.
    bool listingWritten = true;
    if (listing) {
        if (assembler.failure().runtimeFault != 0) {
            listing->Discard();
        } else {
            // A failed commit is only remembered here, so that an assembly error is still reported
            // first.
            listingWritten = listing->Commit();
        }
    }
    if (!assembled) {
        reportFailure(assembler.failure(), console);
        removeStaleOutput(command.binName);
        return exitStatusOf(assembler.failure());
    }

    // The image is written before `listingWritten` is tested. A run whose listing failed can
    // therefore leave a new image and still exit with 1.
    if (!mivo::WriteOutputFile(command.binName, assembler.image()) || !listingWritten) {
        console << "I/O - ошибка.\n";
        return kExitFailure;
    }
    console << "Bin-файл успешно создан.\n";
    return kExitSuccess;
}

}  // namespace tandor
