// The smallest console program: Wine's own start-up, as the floor for the Windows program.
#include <cstdio>

int main() {
    std::puts("hello");
    return 0;
}
