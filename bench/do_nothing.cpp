// The yardstick of bench/start_cost.sh: a C++ program that does nothing,
// linked as brokval-calc is (the C++ runtime and nothing else).
#include <cstdio>

int main() { return std::fflush(stdout); }
