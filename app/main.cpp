// The program's entry point.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
