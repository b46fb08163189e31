/* Compiles the umbrella header as C99. */
#include <korvane/korvane.h>
int korvane_header_check_c(void);
int korvane_header_check_c(void) { return (int) korvane_major_version; }
