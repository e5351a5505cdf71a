/*
 * Process entry point: the status from RunCommandLine becomes the exit status.
 */
#include "apps/lumberlane/command_line.h"

int main(int argc, char** argv) {
    return Lumberlane::RunCommandLine(argc, argv);
}
