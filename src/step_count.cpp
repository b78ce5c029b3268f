/*
 * Counts the steps by simulating each addition.
 */
#include "step_count.h"

long long count_steps(long long x, long long y, long long limit)
{
    // Stays 0 if either value starts above limit.
    long long steps = 0;
    while ((x > y ? x : y) <= limit) {
        if (x <= y) {
            x += y;
        } else {
            y += x;
        }
        ++steps;
    }
    return steps;
}
