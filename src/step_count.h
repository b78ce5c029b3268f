// The expected answer of a case.
#ifndef CASEGEN_STEP_COUNT_H
#define CASEGEN_STEP_COUNT_H

// Grows the smaller of x and y by the other (x on a tie) until one of them
// exceeds limit, and returns how many steps that took. With x, y >= 1 the
// values grow at least as fast as Fibonacci numbers, so for the case ranges
// (x <= 10, y <= 100, limit <= 10^9) the count stays at or below 43 and no
// value passes 2 * limit.
long long count_steps(long long x, long long y, long long limit);

#endif
