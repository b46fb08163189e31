// Compiles the umbrella header as C++.
#include <korvane/korvane.h>
int korvane_header_check_cxx();
int korvane_header_check_cxx() { return static_cast<int>(korvane_minor_version); }
