// What the program offers its tests alone, beyond its own headers.
#ifndef CASEGEN_TESTS_HOOKS_H
#define CASEGEN_TESTS_HOOKS_H

// Puts the draw source back at its starting state (src/case_triple.cpp).
void rewind_draws();

#endif
