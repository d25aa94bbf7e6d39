// The tandor console program: passes its arguments to the assembler driver.
#include <iostream>
#include <string>
#include <vector>

#include "driver.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    int status = tandor::runTandor(arguments, std::cout);
    std::cout.flush();
    return status;
}
