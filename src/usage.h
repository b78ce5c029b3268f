// The help text that --help prints, for each platform's program: the two
// differ only where the Windows program takes /? and where its manual is.
// Both are here, so that either platform's tests hold both to the texts
// they expect (tests/e2e/help.txt, help-windows.txt).
#ifndef CASEGEN_USAGE_H
#define CASEGEN_USAGE_H

#define CASEGEN_USAGE(help_option, manual)                                                         \
    "usage: casegen [--check] [--]\n"                                                              \
    "       casegen -h | --help | --version\n"                                                     \
    "Reads a case count from standard input and writes the test cases .1.in,\n"                    \
    ".1.out, ... up to it into the current directory.\n"                                           \
    "\n"                                                                                           \
    "  --check      compare cases 1 to the count in the current directory, byte\n"                 \
    "               for byte, with what casegen writes; name each file that is\n"                  \
    "               missing, differs, is not a regular file or cannot be read,\n"                  \
    "               and exit 1 if any is\n" help_option                                            \
    "  --version    print the version and exit\n"                                                  \
    "  --           end the options\n"                                                             \
    "\n"                                                                                           \
    "Example: echo 12 | casegen\n" manual

inline constexpr char usage_posix[] = CASEGEN_USAGE(
    "  -h, --help   print this help and exit\n", "Every rule is in the manual page: man casegen\n");
inline constexpr char usage_windows[] =
    CASEGEN_USAGE("  -h, --help, /?\n"
                  "               print this help and exit\n",
                  "Every rule is in the manual, casegen.txt beside casegen.exe.\n");

#undef CASEGEN_USAGE

#endif
