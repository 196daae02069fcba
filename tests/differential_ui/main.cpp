// The headless QApplication main shared by the window tests.
#include "../rt_ui/main.cpp"
