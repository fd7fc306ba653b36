// The yardstick of bench/start_cost.sh: a program that does nothing, so it
// loads the C library alone.
#include <cstdio>

int main() { return std::fflush(stdout); }
