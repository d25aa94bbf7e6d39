// Writes the sample projects into the folder given as the only argument.
#include "blocks/block_library.h"
#include "example_projects.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mivo-make-examples FOLDER\n";
        return 2;
    }
    mivo::InstallBlockLibrary();
    return mivo::examples::WriteExamples(argv[1]) ? 0 : 1;
}
