// The program's entry point.
#include "app/app.h"

int main(int, char**) { return RunProgram(); }
