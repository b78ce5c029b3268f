// What the program offers its tests alone, beyond its own headers.
#ifndef CASEGEN_TESTS_HOOKS_H
#define CASEGEN_TESTS_HOOKS_H

// The next draw of the draw source, 0..32767 (src/case_triple.cpp).
int draw();

// Puts the draw source back at its starting state (src/case_triple.cpp).
void rewind_draws();

#endif
