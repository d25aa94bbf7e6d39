// mivo-setup: the installer's wizard, or its work without windows with --unattended.
#include "setup/logic/unattended.h"
#include "setup/setup_background.h"
#include "setup/setup_wizard.h"

#include <QApplication>

#include <filesystem>
#include <iostream>

// Runs the installer either in the console, when the first argument is exactly --unattended and
// the rest go to RunUnattended, or as a modal wizard over a full-screen background.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::error_code ec;
    // The error-code overload does not throw for a failed read, which leaves this folder empty.
    const std::string programFolder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
    const mivo::setup::DesktopPlaces places = mivo::setup::UserDesktopPlaces();
    if (!args.empty() && args[0] == "--unattended") {
        return mivo::setup::RunUnattended({args.begin() + 1, args.end()}, programFolder, places, std::cout, std::cerr);
    }
    QApplication app(argc, argv);
    mivo::setup::TSetupBackground background;
    background.showFullScreen();
    mivo::setup::TSetupWizard wizard(programFolder, places);
    // Set only once the wizard exists; until then RaiseWizard does nothing.
    background.SetWizard(&wizard);
    wizard.exec();
    return 0;
}
