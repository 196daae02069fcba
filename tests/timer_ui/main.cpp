/*
 * Passes the command line to RunUiTests, whose result becomes the exit code.
 */
#include "uitestmain.h"

int main(int argc, char** argv) { return velnor::test::RunUiTests(argc, argv); }
