// Carrying out a planned run of the installer on the disk.
#pragma once

#include "setup/logic/plan.h"

#include <functional>
#include <string>
#include <vector>

namespace mivo::setup {

// Where the desktop learns of the program and where the workbench keeps its settings.
struct DesktopPlaces {
    std::string dataHome;      // $XDG_DATA_HOME, by default ~/.local/share
    std::string settingsFile;  // the workbench's settings file
};

// The places of the current user's environment.
DesktopPlaces UserDesktopPlaces();

// Reads what `installDir` holds for planning: its manifest and which files exist.
InstallTree ReadInstallTree(const std::string& installDir);

struct WorkStep {
    std::string text;  // the file or the stage being worked on
};

// Called before each step (each file, then each stage); false cancels the rest of the work.
using WorkProgress = std::function<bool(const WorkStep&)>;

struct WorkReport {
    std::vector<std::string> messages;  // what the user must be told, in order
    bool completed = false;             // false when it stopped early (cancelled, or the folder or archive failed)
};

// The number of steps WorkProgress is called for: the files, then two stages.
int WorkStepCount(const Plan& plan);

// Unpacks, deletes, removes empty folders the installer made, registers or unregisters the desktop
// entry and MIME type, and writes the manifest. Each unpacked file must land inside `choice.installDir`.
WorkReport CarryOut(const Choice& choice, const Plan& plan, const DesktopPlaces& places, const WorkProgress& progress);

// Writes the desktop entry of the tree in `installDir` into `dataFolder`/applications and the MIME type
// into `dataFolder`/mime/packages; false when either cannot be written.
bool WriteDesktopFiles(const std::string& installDir, const std::string& menuGroup, const std::string& dataFolder);

}  // namespace mivo::setup
