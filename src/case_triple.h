// The three numbers of one case and the draw source they come from.
#ifndef CASEGEN_CASE_TRIPLE_H
#define CASEGEN_CASE_TRIPLE_H

#include <array>

using triple = std::array<long long, 3>;

// Takes exactly nine draws from the draw source, which is never seeded:
// every run sees the same sequence, the one the Windows runtime's unseeded
// rand() gives. Returns the case's three values, ascending.
triple draw_case_triple();

#endif
