// The second yardstick of bench/start_cost.sh: a program that does nothing
// but touch the C++ library, so it loads libstdc++ as brokval-calc does.
#include <cstdio>
#include <string>

int main(int argc, char**) {
    const std::string text(static_cast<std::size_t>(argc), 'x');
    return std::fflush(stdout) + static_cast<int>(text.size()) - argc;
}
